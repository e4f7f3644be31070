#include "app/modules/auth/view/not_registered_card.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/decoration_painter.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

NotRegisteredCard::NotRegisteredCard(QString identifier, QString kind, std::function<void()> createAccount,
                                     std::function<void()> edit, QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(QStringLiteral("Account not registered — sign up to continue"));
    const bool email = kind == QLatin1String("email");
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 20, 20, 16);
    col->setSpacing(12);
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new sheet_parts::IconBadge(QStringLiteral("person_add"), [](const QObject* c) { return AppTokens::accent(c); },
                                               [](const QObject* c) { return AppTokens::accentSoft(c); }, 44, 22, 22, this));
    head->addWidget(sheet_parts::text(QStringLiteral("Not registered yet?"), [](const QObject* c) { return AppTokens::titleSm(c); }, this), 1);
    col->addLayout(head);
    col->addWidget(sheet_parts::text(bodyFor(identifier, kind), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, this));
    create_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Create Account"), QStringLiteral("arrow_forward"),
                            std::move(createAccount), 50, this);
    create_->setAccessibleName(QStringLiteral("Create Account"));
    col->addWidget(create_);
    edit_ = new CtaButton(CtaButton::Kind::link, (email ? QStringLiteral("Wrong email? ") : QStringLiteral("Wrong number? ")) + QStringLiteral("Edit"),
                          QString(), std::move(edit), 36, this);
    edit_->setAccessibleName(email ? QStringLiteral("Wrong email? Edit") : QStringLiteral("Wrong number? Edit"));
    col->addWidget(edit_, 0, Qt::AlignHCenter);
}

QString NotRegisteredCard::bodyFor(const QString& identifier, const QString& kind) {
    const QString tail = QStringLiteral(". New to Morventa ZQD? Create your account in seconds.");
    if (!identifier.isEmpty()) return QStringLiteral("We couldn't find an account with '") + identifier + QStringLiteral("'") + tail;
    return QStringLiteral("We couldn't find an account with that ") +
           (kind == QLatin1String("email") ? QStringLiteral("email") : QStringLiteral("phone number")) + tail;
}

void NotRegisteredCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxDecoration d = AppTokens::cardDecoration(this);
    d.radius = 20;
    d.borderColor = AppTokens::border(this);
    d.borderWidth = 1;
    const double inset = DecorationPainter::shadowExtent(d.shadows) > 0 ? 1 : 0;
    DecorationPainter::paintBox(p, QRectF(rect()).adjusted(inset, inset, -inset, -inset), d);
}
