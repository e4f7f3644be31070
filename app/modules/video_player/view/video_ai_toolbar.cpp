/*
 * Builds the row of AI tool buttons from one table and reports a tap through the handler given at
 * construction. A table entry supplies the action, the icon, the visible label and the accessible
 * name of one button, and the order of entries is the order on screen. Two switch functions turn
 * an action into fixed strings, one for plain text and one for the button's object name. The
 * toolbar stores no selection: each button's closure holds its own copy of the handler and its
 * action.
 */
#include "app/modules/video_player/view/video_ai_toolbar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/widgets/kit_icon.h"

namespace {

// The visible label is cut short to fit the bar, while the accessible text says the whole thing:
// "vs Book" is announced as "Lecture vs textbook".
struct VideoAiToolbarItem {
    VideoAiAction action;
    const char* icon;
    const char* label;
    const char* accessible;
};

constexpr VideoAiToolbarItem kVideoAiToolbarItems[] = {
    {VideoAiAction::summary, "summarize", "Summary", "Summary"},
    {VideoAiAction::search, "search", "Search", "Search transcript"},
    {VideoAiAction::quiz, "quiz", "Quiz", "Quiz me"},
    {VideoAiAction::explain, "lightbulb", "AI", "AI explain"},
    {VideoAiAction::concepts, "push_pin", "Concepts", "Live concepts"},
    {VideoAiAction::notes, "notes", "Notes", "Lecture notes"},
    {VideoAiAction::lectureVsNotes, "compare_arrows", "vs Book", "Lecture vs textbook"},
};

}  // namespace

QString videoAiActionText(VideoAiAction action) {
    // The starting value keeps the pointer valid for a number outside the enumerators, which would
    // then read as "VideoAiAction.summary".
    const char* name = "summary";
    switch (action) {
    case VideoAiAction::summary: name = "summary"; break;
    case VideoAiAction::search: name = "search"; break;
    case VideoAiAction::quiz: name = "quiz"; break;
    case VideoAiAction::explain: name = "explain"; break;
    case VideoAiAction::concepts: name = "concepts"; break;
    case VideoAiAction::notes: name = "notes"; break;
    case VideoAiAction::lectureVsNotes: name = "lectureVsNotes"; break;
    }
    return QStringLiteral("VideoAiAction.") + QLatin1String(name);
}

// The names do not simply follow the enumerators: lectureVsNotes gives "lectureVsTextbookButton".
// A value outside the enumerators gives a null string.
QString VideoAiToolbar::buttonName(VideoAiAction action) {
    switch (action) {
    case VideoAiAction::summary: return QStringLiteral("summaryButton");
    case VideoAiAction::search: return QStringLiteral("searchButton");
    case VideoAiAction::quiz: return QStringLiteral("quizButton");
    case VideoAiAction::explain: return QStringLiteral("explainButton");
    case VideoAiAction::concepts: return QStringLiteral("conceptsButton");
    case VideoAiAction::notes: return QStringLiteral("notesButton");
    case VideoAiAction::lectureVsNotes: return QStringLiteral("lectureVsTextbookButton");
    }
    return {};
}

VideoAiToolbar::VideoAiToolbar(Handler handler, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("videoAiToolbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 0);  // below the border line
    row->setSpacing(Space::s6);
    for (const VideoAiToolbarItem& item : kVideoAiToolbarItems) {
        const VideoAiAction action = item.action;
        // An icon over a short label, so seven fit across the player's width.
        auto* button = new VideoTapRow(QString::fromUtf8(item.accessible), [handler, action] {
            Haptics::selection();
            // Calling an empty std::function throws, so without a handler a tap gives only the
            // haptic tick.
            if (handler) handler(action);
        }, this, 10);
        button->setObjectName(buttonName(action));
        auto* column = new QVBoxLayout(button);
        column->setContentsMargins(Space::s4, Space::s6, Space::s4, Space::s6);
        column->setSpacing(Space::s2);
        column->addWidget(new KitIconView(QString::fromLatin1(item.icon), 22, &AppTokens::ink2, button), 0, Qt::AlignHCenter);
        auto* label = video_view_parts::text(QString::fromUtf8(item.label), [](const QObject* c) {
            TextStyle s = AppTokens::caption(c).withColor(AppTokens::ink2(c));
            s.font.setWeight(QFont::DemiBold);
            return s;
        }, button, 1);
        label->setObjectName(QStringLiteral("toolbarLabel"));
        column->addWidget(label, 0, Qt::AlignHCenter);
        // Equal stretch gives the buttons equal shares of the width, whatever the length of their
        // labels.
        row->addWidget(button, 1);
    }
}

void VideoAiToolbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The surface goes first because it covers the whole widget and would hide the line; the row's
    // top margin of 1 keeps the buttons off that line.
    p.fillRect(rect(), AppTokens::surface(this));
    p.fillRect(QRect(0, 0, width(), 1), AppTokens::border(this));
}
