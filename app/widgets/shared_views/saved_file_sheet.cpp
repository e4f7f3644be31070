/*
 * Tells where a written file lies and asks whether to open it. The buttons close the sheet with
 * true or false, and that value travels through the host back to the coroutine that showed it,
 * which returns it as a plain bool. The sheet neither opens nor copies the file; that is left to
 * the caller.
 */
#include "app/widgets/shared_views/saved_file_sheet.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

SavedFileSheet::SavedFileSheet(QString title, QString path, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SavedFileSheet"));
    keepCentred(this, 520);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, Space::s8, Space::s4, Space::s4);
    col->setSpacing(0);
    col->addWidget(new IconBadge(QStringLiteral("description"), &AppTokens::accent, &AppTokens::accentSoft, 56, 30, 28, this), 0,
                   Qt::AlignHCenter);
    col->addSpacing(Space::s16);
    col->addWidget(text(title, [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this, Qt::AlignCenter));
    col->addSpacing(Space::s8);
    auto* place = text(placeText(path), [](const QObject* c) { return AppTokens::body(c); }, this, Qt::AlignCenter);
    place->setObjectName(QStringLiteral("SavedFilePlace"));
    place->setAccessibleName(placeText(path));
    col->addWidget(place);
    col->addSpacing(Space::s4);
    // Only a statement: nothing here writes to the clipboard, so the copy must be made before the
    // sheet is shown, as ShareHelpers::shareFile arranges.
    col->addWidget(text(QStringLiteral("Its location is copied to the clipboard."), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); },
                        this, Qt::AlignCenter));
    col->addSpacing(Space::s24);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    auto* done = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Done"), QString(), [this] { kit_host::close(this, false); }, 48, this);
    done->setObjectName(QStringLiteral("SavedFileDone"));
    done->setAccessibleName(QStringLiteral("Done"));
    open_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Open"), QStringLiteral("open_in_new"), [this] { kit_host::close(this, true); }, 48, this);
    open_->setObjectName(QStringLiteral("SavedFileOpen"));
    open_->setAccessibleName(QStringLiteral("Open"));
    row->addWidget(done, 1);
    row->addWidget(open_, 1);
    col->addLayout(row);
    // Focus given to the sheet lands on Open.
    setFocusProxy(open_);
}

QString SavedFileSheet::placeText(const QString& path) {
    const QFileInfo info(path);
    // For "/home/sam/report.pdf" this gives "Saved in /home/sam as report.pdf." Both values go
    // into one arg call, so a "%2" inside a folder name is not taken for a placeholder.
    return QStringLiteral("Saved in %1 as %2.").arg(QDir::toNativeSeparators(info.absolutePath()), info.fileName());
}

QCoro::Task<bool> SavedFileSheet::show(QWidget* context, QString title, QString path) {
    auto shown = kit_host::showSheet(context, new SavedFileSheet(std::move(title), std::move(path)));
    const QVariant chosen = co_await std::move(shown);
    // A sheet dismissed without a button yields an empty variant, which toBool reads as false, the
    // same as Done.
    co_return chosen.toBool();
}
