/*
 * Builds one rounded card with a header row on top and room for a body below it, and swaps that
 * body on request. A tap on the header goes to the host through onToggle; the card opens or closes
 * when the host answers with setBody, and the pointer kept there is also what open() reads.
 */
#include "app/modules/mock_catalogue/view/insight_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

InsightCard::InsightCard(QString icon, ColorFor tint, std::function<void()> onToggle, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, this);
    outer->addWidget(card);
    column_ = new QVBoxLayout(card);
    column_->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    column_->setSpacing(0);

    header_ = new TappableRow({}, std::move(onToggle), card);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    auto* iconBox = new RoundedBox([tint](const QObject* c) { return kit_color::at(tint(c), 0.12); },
                                   [](const QObject*) { return QColor(Qt::transparent); }, 10, header_);
    // At 36 pixels square, the box leaves 8 pixels around the 20 pixel icon on each side.
    iconBox->setFixedSize(36, 36);
    auto* iconRow = new QHBoxLayout(iconBox);
    iconRow->setContentsMargins(0, 0, 0, 0);
    iconRow->addWidget(new KitIconView(std::move(icon), 20, tint, iconBox), 0, Qt::AlignCenter);
    row->addWidget(iconBox, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(Space::s2);
    title_ = new KitText({}, &AppTokens::titleSm, header_);
    title_->setSingleLine();
    subtitle_ = new KitText({}, &AppTokens::caption, header_);
    subtitle_->setSingleLine();
    names->addWidget(title_);
    names->addWidget(subtitle_);
    row->addLayout(names, 1);
    chevron_ = new KitIconView(QStringLiteral("expand_more"), 22, &AppTokens::muted, header_);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
    column_->addWidget(header_);
}

void InsightCard::setHead(const QString& title, const QString& subtitle) {
    title_->setText(title);
    subtitle_->setText(subtitle);
    // The name and description repeat the two texts for screen readers, so both must change
    // together here.
    header_->setAccessibleName(title);
    header_->setAccessibleDescription(subtitle);
}

// The card takes ownership of the given widget through its new parent, so a caller must not use a
// body again once it has been replaced.
void InsightCard::setBody(QWidget* body) {
    if (body_) {
        // deleteLater waits for the event loop; hiding first takes the old body out of the layout
        // at once, so old and new are never shown together.
        body_->hide();
        body_->deleteLater();
    }
    body_ = body;
    if (body_) {
        auto* pad = new QWidget(this);
        auto* padColumn = new QVBoxLayout(pad);
        padColumn->setContentsMargins(Space::s12, 0, Space::s12, Space::s12);
        padColumn->addWidget(body_);
        // From here body_ is the padded wrapper, so the next call removes the margins and the
        // content as one.
        body_ = pad;
        column_->addWidget(pad);
        pad->show();
    }
    chevron_->setName(body_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    header_->setCheckable(true);
    header_->setChecked(body_ != nullptr);
}

QString InsightCard::title() const { return title_->text(); }
QString InsightCard::subtitle() const { return subtitle_->text(); }
QWidget* InsightCard::header() const { return header_; }
