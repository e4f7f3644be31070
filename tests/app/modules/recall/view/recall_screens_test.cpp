#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QStyleHints>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSet>
#include <QMap>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "app/widgets/bottom_toast.h"
#include "app/shell/navigator.h"

#include "app/widgets/keyboard_focus.h"
#include "app/widgets/tappable.h"
#include "app/services/progress/student_activity.h"
#include <QVariantAnimation>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/services/platform/platform_http.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/recall/view/recall_bar.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"
#include "app/modules/recall/recall.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/modules/recall/view/comparison_cell_field.h"
#include "app/modules/recall/view/comparison_mode.h"
#include "app/modules/recall/view/fill_blank_mode.h"
#include "app/modules/recall/view/flashcards_analytics_screen.h"
#include "app/modules/recall/view/create_flashcard_screen.h"
#include "app/modules/recall/view/flashcards_deck_screen.h"
#include "app/modules/recall/view/flashcard_mode.h"
#include "app/modules/recall/view/image_recall_mode.h"
#include "app/modules/recall/view/extract_candidate_row.h"
#include "app/modules/recall/view/screenshot_extract_screen.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/query_controls.h"
#include "app/modules/recall/view/flashcards_search_screen.h"
#include "app/modules/recall/view/flashcards_study_screen.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/app_fonts.h"
#include "app/modules/recall/store/vozaza_stats_look.h"
#include "app/modules/recall/view/flashcards_home_screen.h"
#include "tests/support/cut_text_check.h"
#include "app/modules/recall/view/recall_mode_view.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/modules/recall/view/sideways_table.h"
#include "app/modules/recall/view/hide_reveal_mode.h"
#include "app/modules/recall/view/vozaza_session_screen.h"
#include "app/modules/recall/view/vozaza_session_summary_view.h"
#include "app/modules/recall/view/vozaza_stats_screen.h"
#include "app/modules/recall/view/vozaza_summary_screen.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/flashcards/flashcards_service.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/responsive_table.h"
#include "app/widgets/smart_content/table_grid.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/new_student.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"

namespace recall_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

using testing_support::SandboxScreenWorld;

template <typename T>
T* recallTop(QWidget* window) {
    T* top = nullptr;
    for (T* w : window->findChildren<T*>())
        if (w->isVisible()) top = w;
    return top;
}

// The text a card face shows under that object name (its visible content widgets, joined).
QString faceText(QWidget* card, const QString& name) {
    QStringList out;
    if (!card) return {};
    for (SmartContent* c : card->findChildren<SmartContent*>(name))
        if (c->isVisibleTo(card)) out << c->props().text;
    return out.join(QLatin1Char('|'));
}

void recallClick(QWidget* w) {
    QVERIFY(w);
    // On a busy machine a control can be on show before it is laid out: a click at the centre of
    // its still empty rect would land outside it and do nothing.
    QPointer<QWidget> target(w);
    QVERIFY(SandboxScreenWorld::waitFor([&] { return !target || SandboxScreenWorld::laidOut(target); }));
    QVERIFY(target);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The visible child of that name; a child just added to a shown page is shown from the event
// loop and a card's controls may wait on a sandbox reply, so this waits for it as long as
// SandboxScreenWorld::waitFor does (a busy machine answers late). A caller that expects the
// child's absence passes its own short wait.
template <typename T = QWidget>
T* recallFind(QWidget* root, const QString& name, int waitMs = 8000) {
    T* found = nullptr;
    SandboxScreenWorld::waitFor(
        [&] {
            for (T* w : root->findChildren<T*>(name))
                if (w->isVisible()) return (found = w) != nullptr;
            return false;
        },
        waitMs);
    // A lookup that expected the child says which one it missed (its caller only sees a null).
    if (!found && waitMs >= 1000)
        qWarning().noquote() << "no visible" << name << "under" << root->metaObject()->className() << "(hidden ones:"
                             << root->findChildren<T*>(name).size() << ")";
    return found;
}

void recallType(QWidget* root, const QString& name, const QString& text) {
    // A line field or a comparison cell's wrapping one.
    auto* edit = recallFind<QWidget>(root, name);
    QVERIFY2(edit, qPrintable(name));
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// A pull on a recall screen's list: the list stays under the indicator while the load runs,
// and a fresh list (with its own pull) comes when it ends.
void recallPull(QWidget* screen, const QString& name) {
    auto* pull = recallFind<AppRefresh>(screen, name);
    QVERIFY2(pull, qPrintable(name));
    QPointer<AppRefresh> running(pull);
    pull->refresh();
    QVERIFY(pull->refreshing());
    QVERIFY(SandboxScreenWorld::waitFor([&] { return !running || !running->refreshing(); }));
    QVERIFY(recallFind<AppRefresh>(screen, name));
}

// A call to the sandbox as the signed-in student, through the app's own platform client.
Json recallCall(const QByteArray& method, const QString& path, const Json& body) {
    PlatformRequest request = method == "GET" ? PlatformRequest::get(path) : PlatformRequest::post(path, QByteArray::fromStdString(body.dump()));
    std::optional<HttpReply> reply;
    try {
        reply = testing_support::awaitTask(PlatformHttp().send(std::move(request)));
    } catch (const std::exception& e) {
        qWarning() << "recall call" << path << "failed:" << e.what();
        return Json();
    }
    if (!reply) return Json();
    if (reply->statusCode >= 300) qWarning() << "recall call" << path << reply->statusCode << reply->body.left(200);
    try {
        return json_kit::parse(reply->body);
    } catch (const std::exception&) {
        return Json();
    }
}

// The student bookmarks questions of the bank: facts the recall items are made from.
void recallBookmarkQuestions(const QStringList& ids) {
    for (const QString& id : ids)
        recallCall("POST", QStringLiteral("/Bookmark/create"), Json{{"exam_id", ""}, {"question_id", id.toStdString()}, {"bookmarks", true}});
}
QString cardiologyQuestion(int n) { return QStringLiteral("q-card-%1").arg(n, 3, 10, QLatin1Char('0')); }
void recallBookmark(int count) {
    QStringList ids;
    for (int i = 1; i <= count; ++i) ids << cardiologyQuestion(i);
    recallBookmarkQuestions(ids);
}

// The demo student's deck for a session: ten cardiology questions bookmarked over a week of
// revision, one item each, enough for a session to meet every card mode once each is asked
// once. Their order puts the fill-in before a comparison table, and that table before the
// rhythm strip (CARD-003, a question about its own picture).
const QStringList kDemoDeck{QStringLiteral("q-card-001"), QStringLiteral("q-card-002"), QStringLiteral("q-card-004"), QStringLiteral("q-card-005"),
                            QStringLiteral("q-card-006"), QStringLiteral("q-card-003"), QStringLiteral("q-card-007"), QStringLiteral("q-card-008"),
                            QStringLiteral("q-card-009"), QStringLiteral("q-card-010")};

// The student sits a paper as a timed test and hands it in: 'r' the key, 'w' another option,
// question by question. False when the sandbox refused a step.
bool recallSit(const QString& examId, const QByteArray& plan) {
    const Json created = recallCall("POST", QStringLiteral("/v2/UserExam/create"),
                                    Json{{"exam_id", examId.toStdString()}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                         {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false}});
    const std::string ue = created.value("_id", std::string());
    const Json paper = recallCall("GET", QStringLiteral("/Exam/getAllQuestion/") + examId, Json());
    if (ue.empty() || !paper.is_array()) return false;
    Json batch = Json::array();
    for (int i = 0; i < plan.size() && i < int(paper.size()); ++i) {
        const std::string key = paper[i].value("correct_option", std::string());
        batch.push_back({{"userExam_id", ue}, {"question_id", paper[i]["_id"]}, {"selected_option", plan[i] == 'r' ? key : key == "A" ? "B" : "A"},
                         {"attempted", true}, {"attempted_marked_for_review", false}, {"skipped", false}, {"guess", ""}, {"marked_for_review", false},
                         {"time", "00:01:05"}, {"previousSelected", ""}});
    }
    recallCall("POST", QStringLiteral("/createUserAnswerByType?type=McqExam"), batch);
    return recallCall("GET", QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(ue), Json()).contains("mymark");
}

// The visible kit texts under each visible widget of that name, one entry per widget, its texts
// joined by "|".
QStringList shownUnder(QWidget* root, const QString& name) {
    QStringList out;
    for (QWidget* w : root->findChildren<QWidget*>(name)) {
        if (!w->isVisibleTo(root->window())) continue;
        QStringList texts;
        if (auto* own = qobject_cast<KitText*>(w)) texts << own->text();
        for (const KitText* t : w->findChildren<KitText*>())
            if (t->isVisibleTo(root->window())) texts << t->text();
        out << texts.join(QLatin1Char('|'));
    }
    return out;
}

// Bookmarks questions of the bank one by one until the item `itemId` (a page being read, dealt
// after the bookmarks) comes in `mode`: each question before it takes a mode of its own, moving
// the modes' turn on. The questions are then reviewed, so that today's queue holds that item
// alone. False when no number of questions brings it to that mode.
bool dealNoteAlone(const QString& itemId, const QString& mode) {
    for (int n = 1; n <= 30; ++n) {
        const Json items = recallCall("GET", QStringLiteral("/vozaza/daily?target=50"), Json())["data"]["items"];
        const auto found = std::find_if(items.begin(), items.end(), [&](const Json& item) { return item.value("_id", std::string()) == itemId.toStdString(); });
        if (found == items.end()) return false;
        if (found->value("type", std::string()) == mode.toStdString()) {
            for (const Json& item : items)
                if (item.value("_id", std::string()) != itemId.toStdString())
                    recallCall("POST", QStringLiteral("/vozaza/review"),
                               Json{{"item_id", item["_id"]}, {"rating", "good"}, {"time_spent_ms", 4000}, {"mode_used", item["type"]}, {"was_correct", true}});
            return true;
        }
        recallBookmarkQuestions({cardiologyQuestion(n)});
    }
    return false;
}

// A world with the module's routes and its two services in scope.
struct RecallWorld {
    explicit RecallWorld(bool dark) : world(QStringLiteral("recall"), dark, {1000, 760}) {
        if (!world.ready()) return;
        vozaza = new VozazaService({}, &owner);
        flashcards = new FlashcardsService({}, &owner);
        world.scope()->provideInstance<VozazaService>(QStringLiteral("VozazaService"), vozaza);
        world.scope()->provideInstance<FlashcardsService>(QStringLiteral("FlashcardsService"), flashcards);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        recall_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // The session's tour prompt was answered before: it would cover the screenshots.
        testing_support::awaitTask(WalkthroughService::instance().markSeen(QStringLiteral("vozaza_session"), 1));
    }
    QObject owner;
    SandboxScreenWorld world;
    VozazaService* vozaza = nullptr;
    FlashcardsService* flashcards = nullptr;

    // Signs the window in as a student registered just now, whose deck starts empty: the demo
    // student's history brings a deck of its own (his bookmarked questions and note pages).
    // False when the sandbox refused the registration.
    bool signInAsNewStudent(const QString& phone) {
        if (!testing_support::signInAsNewStudent(QStringLiteral("Dr. New Recall"), phone)) return false;
        testing_support::awaitTask(WalkthroughService::instance().markSeen(QStringLiteral("vozaza_session"), 1));
        return true;
    }

    // Today's session over the demo student's deck, once its items have come.
    VozazaSessionScreen* openSession() {
        recallBookmarkQuestions(kDemoDeck);
        world.open(recall::sessionRoute());
        auto* session = recallTop<VozazaSessionScreen>(world.window());
        if (session && !SandboxScreenWorld::waitFor([&] { return !session->loading(); })) return nullptr;
        return session;
    }
};

// Answers the item on screen the way a student would, right where the mode lets us.
void answerMode(RecallModeView* view, const QString& prefix) {
    const VozazaItem& item = view->item();
    if (prefix == QLatin1String("fc") || prefix == QLatin1String("hr")) {
        recallClick(recallFind(view, QStringLiteral("recallCard")));
        recallClick(recallFind(view, prefix == QLatin1String("fc") ? QStringLiteral("rateGood") : QStringLiteral("rateGotit")));
    } else if (prefix == QLatin1String("rf")) {
        recallType(view, QStringLiteral("rapidFireAnswer"), item.answer);
        QTest::keyClick(recallFind<QLineEdit>(view, QStringLiteral("rapidFireAnswer")), Qt::Key_Return);
        recallClick(recallFind(view, QStringLiteral("rapidFireButton")));
    } else if (prefix == QLatin1String("fb")) {
        recallType(view, QStringLiteral("fillBlankAnswer"), static_cast<FillBlankMode*>(view)->expected());
        recallClick(recallFind(view, QStringLiteral("fillBlankSubmit")));
        // The override passes a second rating for the same item: it must not skip the next one.
        if (auto* hard = recallFind(view, QStringLiteral("fillBlankHard"), 300)) recallClick(hard);
    } else if (prefix == QLatin1String("cmp")) {
        recallClick(recallFind(view, QStringLiteral("comparisonCheck")));
    } else if (prefix == QLatin1String("img")) {
        // One structure named, one guessed: the marks show the expected names, never the guess.
        QStringList wrote;
        const QList<QLineEdit*> fields = view->findChildren<QLineEdit*>();
        for (int i = 0; i < fields.size(); ++i) {
            wrote << (i == 0 ? ImageRecallMode::labelText(item.labels[0]) : QStringLiteral("not sure"));
            fields[i]->setFocus();
            QTest::keyClicks(fields[i], wrote.last());
        }
        if (QWidget* reveal = item.labels.isEmpty() ? recallFind(view, QStringLiteral("imageReveal"), 0) : nullptr) recallClick(reveal);
        recallClick(recallFind(view, item.labels.isEmpty() ? QStringLiteral("imageGotIt") : QStringLiteral("imageCheck")));
        if (!item.labels.isEmpty()) {
            QVERIFY(recallFind(view, QStringLiteral("imageResult")));
            for (const KitText* t : view->findChildren<KitText*>()) QVERIFY2(t->text() != QLatin1String("not sure"), "the guess is shown");
        }
    } else if (prefix == QLatin1String("teach")) {
        auto* edit = recallFind<QPlainTextEdit>(view, QStringLiteral("teachExplanation"));
        QVERIFY(edit);
        // The beats guide the student while writing: every one is on the card before a word.
        QStringList beats;
        for (const KitText* t : view->findChildren<KitText*>(QStringLiteral("teachBeat")))
            if (t->isVisible()) beats << t->text();
        QCOMPARE(beats, item.expected_points);
        // A one-word answer is refused in words, and nothing is graded.
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("shock"));
        recallClick(recallFind(view, QStringLiteral("teachSubmit")));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(view))
                if (t->message() == QLatin1String("Write at least 20 characters before submitting.")) return true;
            return false;
        }));
        edit->setPlainText(item.expected_points.join(QLatin1Char(' ')) + QStringLiteral(" and that is the mechanism."));
        recallClick(recallFind(view, QStringLiteral("teachSubmit")));
        QVERIFY(recallFind(view, QStringLiteral("teachBeat")));
        // Every beat said: the grade and its words agree, and the grade takes the field's place.
        QCOMPARE(recallFind<KitText>(view, QStringLiteral("teachScore"))->text(), QStringLiteral("100% covered (threshold 60%)"));
        QCOMPARE(recallFind<KitText>(view, QStringLiteral("teachPraise"))->text(), QStringLiteral("Clear explanation — you carried the key points."));
        QVERIFY(!edit->isVisible());
    } else if (prefix == QLatin1String("ch")) {
        recallClick(recallFind(view, QStringLiteral("chainCheck")));
    } else if (prefix == QLatin1String("cm")) {
        recallClick(recallFind(view, QStringLiteral("conceptMapReveal")));
    }
}

// Goes on from the item at `index` once it is rated: a marked answer waits for "Next", which
// this presses; any other card has moved on by itself. False when the session is stuck.
bool goOn(VozazaSessionScreen* session, int index) {
    // The session may still move on by itself while "Next" is on its way (a later rating of the
    // same item ends its pause), so either ends the wait.
    QWidget* next = nullptr;
    const bool ready = SandboxScreenWorld::waitFor([&] {
        if (session->currentIndex() > index) return true;
        next = session->waitsForNext() ? recallFind(session, QStringLiteral("vozazaNext"), 0) : nullptr;
        return next && SandboxScreenWorld::laidOut(next);
    });
    if (!ready) return false;
    if (session->currentIndex() > index) return true;
    recallClick(next);
    return SandboxScreenWorld::waitFor([&] { return session->currentIndex() > index; });
}

// Where `w` sits in its window.
QRect placeInWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// Whether `b` comes after `a` in reading order: to its right on the same line, or below it.
bool readsAfter(const QRect& a, const QRect& b) {
    const bool sameLine = b.top() < a.bottom() && a.top() < b.bottom();
    return sameLine ? b.left() > a.left() : b.top() >= a.bottom() - 1;
}

// Whether the student can see that `w` has the keys: a field shows its caret and focused edge
// whatever moved the focus; a button shows its ring only for a focus the keyboard moved.
bool focusInSight(QWidget* w) {
    if (!w || !w->hasFocus()) return false;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return true;
    return Tappable::focusRingShown(w);
}

QString nameOf(const QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() + QStringLiteral(" \"") + w->accessibleName() +
           QLatin1Char('"');
}

// Enter on `w`, after the keys have moved to it as Tab moves them.
void pressByKeys(QWidget* w) {
    QVERIFY(w);
    KeyboardFocus::moveTo(w);
    QCOMPARE(QApplication::focusWidget(), w);
    QTest::keyClick(w, Qt::Key_Return);
}

// Answers the card on screen by keys alone, each control reached by the keys and pressed by
// Enter: what answerMode does with the mouse. A rapid-fire answer is sent by Enter in its field,
// and "Next" must then have the keys, its ring in sight.
void answerByKeys(RecallModeView* view, const QString& prefix) {
    const VozazaItem& item = view->item();
    if (prefix == QLatin1String("fc") || prefix == QLatin1String("hr")) {
        pressByKeys(recallFind(view, QStringLiteral("recallCard")));
        pressByKeys(recallFind(view, prefix == QLatin1String("fc") ? QStringLiteral("rateGood") : QStringLiteral("rateGotit")));
    } else if (prefix == QLatin1String("rf")) {
        auto* field = recallFind<QLineEdit>(view, QStringLiteral("rapidFireAnswer"));
        QVERIFY(field);
        KeyboardFocus::moveTo(field);
        QTest::keyClicks(field, item.answer);
        QTest::keyClick(field, Qt::Key_Return);
        QWidget* next = recallFind(view, QStringLiteral("rapidFireButton"));
        QCOMPARE(next->accessibleName(), QStringLiteral("Next"));
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return QApplication::focusWidget() == next; }), qPrintable(nameOf(QApplication::focusWidget())));
        QVERIFY2(focusInSight(next), "the rapid-fire Next has the keys without its ring");
        QTest::keyClick(next, Qt::Key_Return);
    } else if (prefix == QLatin1String("fb")) {
        auto* field = recallFind<QLineEdit>(view, QStringLiteral("fillBlankAnswer"));
        QVERIFY(field);
        KeyboardFocus::moveTo(field);
        QTest::keyClicks(field, static_cast<FillBlankMode*>(view)->expected());
        pressByKeys(recallFind(view, QStringLiteral("fillBlankSubmit")));
    } else if (prefix == QLatin1String("cmp")) {
        pressByKeys(recallFind(view, QStringLiteral("comparisonCheck")));
    } else if (prefix == QLatin1String("img")) {
        const QList<QLineEdit*> fields = view->findChildren<QLineEdit*>();
        for (int i = 0; i < fields.size(); ++i) {
            KeyboardFocus::moveTo(fields[i]);
            QTest::keyClicks(fields[i], i == 0 ? ImageRecallMode::labelText(item.labels[0]) : QStringLiteral("not sure"));
        }
        if (QWidget* reveal = item.labels.isEmpty() ? recallFind(view, QStringLiteral("imageReveal"), 0) : nullptr) {
            // The keys that showed the answer go on to its first self-rating.
            pressByKeys(reveal);
            QCOMPARE(QApplication::focusWidget(), recallFind(view, QStringLiteral("imageMissed")));
        }
        pressByKeys(recallFind(view, item.labels.isEmpty() ? QStringLiteral("imageGotIt") : QStringLiteral("imageCheck")));
    } else if (prefix == QLatin1String("teach")) {
        auto* edit = recallFind<QPlainTextEdit>(view, QStringLiteral("teachExplanation"));
        QVERIFY(edit);
        KeyboardFocus::moveTo(edit);
        edit->setPlainText(item.expected_points.join(QLatin1Char(' ')) + QStringLiteral(" and that is the mechanism."));
        pressByKeys(recallFind(view, QStringLiteral("teachSubmit")));
    } else if (prefix == QLatin1String("ch")) {
        pressByKeys(recallFind(view, QStringLiteral("chainCheck")));
    } else if (prefix == QLatin1String("cm")) {
        pressByKeys(recallFind(view, QStringLiteral("conceptMapReveal")));
    }
}

// The study card's frame, as drawn: its content starts 20 inside the box on the left and at
// the top, and a soft shadow shows under the box's bottom edge.
void checkStudyFrame(RecallTapCard* card) {
    QVERIFY(card);
    // Drawn on its own, without a background under it: only the card and its shadow show.
    QImage shot(card->size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    card->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    const qreal dpr = 1;
    const int midX = shot.width() / 2, midY = shot.height() / 2;
    const auto opaque = [&](int x, int y) { return qAlpha(shot.pixel(x, y)) > 200; };
    int top = 0, left = 0, bottom = shot.height() - 1;
    while (top < shot.height() && !opaque(midX, top)) ++top;
    while (left < shot.width() && !opaque(left, midY)) ++left;
    while (bottom > 0 && !opaque(midX, bottom)) --bottom;
    QWidget* first = card->column()->itemAt(0)->widget();
    QVERIFY(first);
    const QString seen = QStringLiteral("box from %1,%2, content at %3,%4").arg(left / dpr).arg(top / dpr).arg(first->x()).arg(first->y());
    QVERIFY2(qAbs(first->x() - left / dpr - 20) <= 1, qPrintable(seen));
    QVERIFY2(qAbs(first->y() - top / dpr - 20) <= 1, qPrintable(seen));
    const int under = bottom + int(3 * dpr);
    QVERIFY2(under < shot.height() && qAlpha(shot.pixel(midX, under)) > 0, "no shadow under the study card");
}

// Studies the rest of the cards, each through its face's own way to reveal (a tap does not turn
// a trap-buster or table card, their buttons do), then rates it good. Only the one-liner's turn
// cross-fades (250 ms); the others turn at once. The first revealed one-liner and table card
// are shot; `shot` collects their badges.
void studyRest(SandboxScreenWorld& world, FlashcardsStudyScreen* study, bool dark, QSet<QString>& shot) {
    while (study->index() < study->count()) {
        const int at = study->index();
        auto* card = recallFind(study, QStringLiteral("studyCard"));
        QVERIFY(card);
        const QString badge = recallFind<KitText>(card, QStringLiteral("flashcardBadgeText"))->text();
        // Every card is a stop of the keys: one a tap turns, and one its own buttons reveal
        // (true-or-false, table), where the keys rest without answering.
        QVERIFY2(card->focusPolicy() != Qt::NoFocus, qPrintable(badge));
        if (QWidget* pickFalse = recallFind(study, QStringLiteral("trapFalse"), 300)) {
            recallClick(card);
            QVERIFY(!study->revealed());
            recallClick(pickFalse);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return recallFind(study, QStringLiteral("trapVerdictText"), 300) != nullptr; }));
        } else if (QWidget* table = recallFind(study, QStringLiteral("tableReveal"), 300)) {
            recallClick(table);
        } else {
            recallClick(card);
        }
        QVERIFY(study->revealed());
        // The reveal leaves no rating pressed by the next Enter: the keys rest on the card.
        QVERIFY2(SandboxScreenWorld::waitFor([] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QLatin1String("studyCard"); }),
                 qPrintable(badge + QStringLiteral(": the keys are on ") + nameOf(QApplication::focusWidget())));
        CrossFadeCover* fade = study->findChild<CrossFadeCover*>();
        QCOMPARE(fade != nullptr, badge == QLatin1String("Quick recall"));
        if (fade) {
            QVERIFY(fade->running());
            QCOMPARE(fade->durationMs(), 250);
            QVERIFY(fade->incoming() < 1);
            fade->finish();
        }
        if (badge == QLatin1String("Table recall")) {
            auto* table = recallFind<SidewaysTable>(study, QStringLiteral("flashcardTable"));
            QVERIFY(table);
            QVERIFY(table->widget()->width() >= table->contentWidth());  // no cell cut or wrapped
        }
        if ((badge == QLatin1String("Quick recall") || badge == QLatin1String("Table recall")) && !shot.contains(badge)) {
            shot.insert(badge);
            world.shot(QStringLiteral("flashcard_%1_revealed_%2").arg(badge == QLatin1String("Quick recall") ? "one_liner" : "table", dark ? "dark" : "light"));
        }
        recallClick(recallFind(study, QStringLiteral("rateGood")));
        QCOMPARE(study->index(), at + 1);
    }
}

}  // namespace

// The recall screens end to end against the sandbox: a whole session that meets every card mode,
// its summary and the coach's comment, the statistics and summary screens, the home card, and the
// flashcard library's deck study, search and photo-to-card.
class RecallScreensTest : public QObject {
    Q_OBJECT
private slots:
    void sessionRoad_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void sessionRoad() {
        QFETCH(bool, dark);
        RecallWorld w(dark);
        QVERIFY(w.world.ready());
        auto* session = w.openSession();
        QVERIFY(session);
        const int items = session->itemCount();
        if (items < 9) qWarning() << "daily:" << QString::fromStdString(recallCall("GET", QStringLiteral("/vozaza/daily?target=20"), Json()).dump()).left(400)
                                  << "bm:" << QString::fromStdString(recallCall("GET", QStringLiteral("/getbookmarklist"), Json()).dump()).left(300);
        QVERIFY2(items >= 9, "the demo student's queue meets every mode");
        // Other devices are offered the session once the server named it: the card on screen,
        // the queue's length and what was reviewed.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return session->buildHandoffState().has_value(); }));
        const auto offered = [&] { return *session->buildHandoffState(); };
        QCOMPARE(offered().previewText, QStringLiteral("Vozaza · Card 1/%1").arg(items));
        QVERIFY(offered().data["current_card_index"] == 0 && offered().data["total_cards"] == items && offered().data["reviewed_count"] == 0);
        QCOMPARE(recallFind<KitText>(session, QStringLiteral("vozazaProgressText"))->text(), QStringLiteral("1 of %1").arg(items));
        QSet<QString> modes;
        for (int i = 0; i < items; ++i) {
            RecallModeView* view = session->modeView();
            QVERIFY(view);
            const QString prefix = view->objectName().section(QLatin1Char('-'), 0, 0);
            if (!modes.contains(prefix)) w.world.shot(QStringLiteral("mode_%1_%2").arg(prefix, dark ? "dark" : "light"));
            modes.insert(prefix);
            answerMode(view, prefix);
            // A marked answer stays on screen after its rating is recorded, until the student
            // presses "Next" (no timer moves it on): the table's score, the chain's marks, the
            // picture's label chips, the teach-back's evaluation and the concept map's link chips.
            static const QHash<QString, QStringList> verdicts{{"cmp", {"comparisonScore"}},
                                                              {"ch", {"chainPassed", "chainFailed"}},
                                                              {"img", {"imageResult"}},
                                                              {"teach", {"teachResult"}},
                                                              {"cm", {"conceptResult"}}};
            const bool marked = verdicts.contains(prefix) && !(prefix == QLatin1String("img") && view->item().labels.isEmpty());
            if (marked) {
                QVERIFY(SandboxScreenWorld::waitFor([&] { return session->tally().reviewed() == i + 1; }));
                QVERIFY(SandboxScreenWorld::waitFor([&] { return session->waitsForNext(); }));
                QTest::qWait(4000);  // longer than any pause a timer could give
                QVERIFY2(session->currentIndex() == i && session->modeView() == view, qPrintable(prefix + QStringLiteral(" moved on with no verdict on screen")));
                const QStringList names = verdicts.value(prefix);
                QVERIFY2(std::any_of(names.begin(), names.end(), [&](const QString& n) { return view->findChild<QWidget*>(n) != nullptr; }), qPrintable(prefix));
            }
            // Every marked answer reads in the theme it is drawn in.
            const QString unread = unreadableMark(view, dark);
            QVERIFY2(unread.isEmpty(), qPrintable(prefix + QStringLiteral(": ") + unread));
            if (prefix == QLatin1String("cmp") || prefix == QLatin1String("ch") || prefix == QLatin1String("cm"))
                w.world.shot(QStringLiteral("mode_%1_checked_%2").arg(prefix, dark ? "dark" : "light"));
            QVERIFY2(goOn(session, i), qPrintable(prefix));
            QCOMPARE(session->currentIndex(), i + 1);
            if (i == 0) {
                QCOMPARE(offered().previewText, QStringLiteral("Vozaza · Card 2/%1").arg(items));
                QVERIFY(offered().data["reviewed_count"] == 1);
            }
        }
        QCOMPARE(modes, (QSet<QString>{"fc", "rf", "hr", "fb", "cmp", "img", "teach", "ch", "cm"}));
        QCOMPARE(session->tally().reviewed(), items);  // the override counted no second item
        QVERIFY(session->ended());
        // The summary comes in from the event loop after the last card's pause.
        VozazaSessionSummaryView* summary = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (summary = recallTop<VozazaSessionSummaryView>(w.world.window())) != nullptr; }));
        QCOMPARE(recallFind<KitText>(summary, QStringLiteral("tileReviewedValue"))->text(), QString::number(items));
        // "Done" stays where it was drawn while the coach's text comes in.
        QWidget* done = recallFind(summary, QStringLiteral("summaryDone"));
        QVERIFY(done && SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(done); }));
        QTest::qWait(50);
        QVERIFY(!summary->aiSummary().has_value());
        const QPoint doneAt = done->mapTo(w.world.window(), QPoint(0, 0));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return summary->aiSummary().has_value(); }, 12000));
        QTest::qWait(50);
        QCOMPARE(done->mapTo(w.world.window(), QPoint(0, 0)), doneAt);
        QVERIFY(recallFind<KitText>(summary, QStringLiteral("coachSummary"))->text().contains(QStringLiteral("You reviewed")));
        w.world.shot(QStringLiteral("session_summary_%1").arg(dark ? "dark" : "light"));

        // The statistics count the reviews just made.
        w.world.open(recall::statsRoute());
        auto* stats = recallTop<VozazaStatsScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return stats->stats().has_value() && !stats->loading(); }));
        QVERIFY(recallFind(stats, QStringLiteral("statsModeRow")));
        // A mode row reads its accuracy as a figure alone; the topic and family rows draw bars.
        for (QWidget* row : stats->findChildren<QWidget*>(QStringLiteral("statsModeRow"))) QVERIFY(!row->findChild<RecallBar*>());
        for (const char* name : {"statsTopicRow", "statsFamilyRow"})
            for (QWidget* row : stats->findChildren<QWidget*>(QString::fromLatin1(name))) QVERIFY2(row->findChild<RecallBar*>(), name);
        // A topic's counts carry no separator between them.
        for (const QString& topic : shownUnder(stats, QStringLiteral("statsTopicRow")))
            QVERIFY2(topic.contains(QStringLiteral(" mastered")) && !topic.contains(QStringLiteral("·")), qPrintable(topic));
        QVERIFY(recallFind(stats, QStringLiteral("statsHours")));
        recallFind<AppRefresh>(stats, QStringLiteral("statsPull"))->refresh();
        QVERIFY(stats->loading() && stats->stats().has_value());  // the figures stay while it loads
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !stats->loading(); }));
        recallPull(stats, QStringLiteral("statsPull"));
        w.world.shot(QStringLiteral("stats_%1").arg(dark ? "dark" : "light"));

        // The summary lists what is still to master.
        w.world.open(recall::summaryRoute());
        auto* left = recallTop<VozazaSummaryScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !left->loading(); }));
        QVERIFY(left->summary().has_value());
        if (!left->summary()->groups.isEmpty()) {
            left->toggle(left->summary()->groups[0].topic);
            left->reload();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !left->loading(); }));
            QVERIFY(left->expanded().contains(left->summary()->groups[0].topic));
            recallPull(left, QStringLiteral("summaryPull"));
            QVERIFY(left->expanded().contains(left->summary()->groups[0].topic));
        }
        w.world.shot(QStringLiteral("summary_%1").arg(dark ? "dark" : "light"));
        recallClick(recallFind(left, QStringLiteral("summarySpeed")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty() && w.world.opened.last().first == recall::challengeLauncherRoute(); }));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("kind")).toString(), QStringLiteral("vozaza"));
    }

    // The items made from what the student met read as that material: a note's page gives its
    // own question and answer, the line that holds the answer, its process and the links of its
    // topic; a bookmarked question gives its key and its explanation's reasons. No text is a
    // stand-in ("… is the answer:", "correct answer") and none is cut short.
    void itemsReadAsTheirMaterial_data() {
        QTest::addColumn<QString>("noteId");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("firstStep");
        QTest::addColumn<QString>("mode");  // the one mode the page's item is asked in
        for (const char* mode : {"hide_reveal", "fill_blank", "chain", "concept_map"}) {
            QTest::addRow("heart failure page, %s", mode) << "note-card-1" << 2 << "Heart failure with reduced ejection fraction" << "Myocardial injury" << mode;
            QTest::addRow("kidney injury page, %s", mode) << "note-neph-1" << 2 << "Acute kidney injury" << "Low renal perfusion" << mode;
        }
        QTest::newRow("bookmarked questions") << QString() << 0 << QString() << QString() << QString();
    }
    void itemsReadAsTheirMaterial() {
        QFETCH(QString, noteId);
        QFETCH(int, page);
        QFETCH(QString, heading);
        QFETCH(QString, firstStep);
        QFETCH(QString, mode);
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        VozazaSessionScreen* session = nullptr;
        if (noteId.isEmpty()) {
            session = w.openSession();
        } else {
            recallCall("POST", QStringLiteral("/ContentProgress"), Json{{"content_id", noteId.toStdString()}, {"pageNumber", page}});
            QVERIFY2(dealNoteAlone(QStringLiteral("note-") + noteId, mode), qPrintable(mode));
            w.world.open(recall::sessionRoute());
            session = recallTop<VozazaSessionScreen>(w.world.window());
            QVERIFY(session && SandboxScreenWorld::waitFor([&] { return !session->loading(); }));
            QCOMPARE(session->itemCount(), 1);
        }
        QVERIFY(session && session->itemCount() > 0);
        QSet<QString> modes;
        for (int i = 0; i < session->itemCount(); ++i) {
            RecallModeView* view = session->modeView();
            QVERIFY(view);
            const VozazaItem item = view->item();
            const QString prefix = view->objectName().section(QLatin1Char('-'), 0, 0);
            const bool fromNote = !noteId.isEmpty() && item.id == QStringLiteral("note-") + noteId;
            const bool fromQuestion = noteId.isEmpty() && !item.id.startsWith(QStringLiteral("note-"));
            if (fromNote || fromQuestion) {
                modes.insert(prefix);
                const QString label = item.id + QLatin1Char(' ');
                for (const QString& text : {item.front, item.back, item.context_text, item.answer})
                    QVERIFY2(!text.contains(QStringLiteral("is the answer:")) && !text.contains(QLatin1Char('[')), qPrintable(label + text));
                if (fromNote && prefix != QLatin1String("img")) QCOMPARE(item.topic, heading);
                if (prefix == QLatin1String("img")) {
                    // A picture's card is tagged with what the picture shows, not the fact that dealt it.
                    static const QHash<QString, QString> pictured{{"ecg-strip-marked.png", "Lead II rhythm strip"},
                                                                  {"renal-biopsy.png", "Renal biopsy, silver stain"},
                                                                  {"brain-dwi.png", "MRI brain, diffusion-weighted"},
                                                                  {"endoscopy.png", "Upper GI endoscopy"}};
                    // A picture with nothing to label asks what the question it comes from asks.
                    static const QHash<QString, QString> asking{{"renal-biopsy.png", "A 45-year-old with nephrotic syndrome"},
                                                                {"brain-dwi.png", "In the MRI shown, diffusion restriction"},
                                                                {"endoscopy.png", "Endoscopy shows salmon-coloured mucosa"}};
                    const QString file = QUrl(item.image_url).fileName();
                    if (fromQuestion && !item.mcq_display_id.isEmpty() && !pictured.contains(file)) {
                        // A question asked about its own picture: the picture to look at, the
                        // question on its front, and its key on its back, the question not asked again.
                        QVERIFY2(item.labels.isEmpty() && item.back.contains(item.answer), qPrintable(item.back));
                        QVERIFY2(!item.front.isEmpty() && !item.back.contains(item.front), qPrintable(item.back));
                    } else {
                        QVERIFY2(pictured.contains(file), qPrintable(item.image_url));
                        QCOMPARE(item.topic, pictured.value(file));
                        QCOMPARE(recallFind<KitText>(view, QStringLiteral("recallChipText"))->text(), pictured.value(file));
                        if (item.labels.isEmpty()) {
                            QVERIFY2(item.front.startsWith(asking.value(file)), qPrintable(label + item.front));
                            QCOMPARE(recallFind<KitText>(view, QStringLiteral("imageHeading"))->text(), QStringLiteral("Label the structures"));
                            recallClick(recallFind(view, QStringLiteral("imageReveal")));
                            QVERIFY2(!item.back.isEmpty() && recallFind<KitText>(view, QStringLiteral("imageBack"))->text() == item.back,
                                     qPrintable(label + item.back));
                        }
                    }
                }
                if (prefix == QLatin1String("hr") && !item.context_text.isEmpty()) {
                    // The blur sits inside the sentence, in place of the answer.
                    QVERIFY2(item.context_text.contains(item.hidden_text), qPrintable(label + item.context_text));
                    QVERIFY(recallFind(view, QStringLiteral("hideRevealSentence")));
                }
                if (prefix == QLatin1String("hr") && fromNote) QVERIFY2(!item.context_text.isEmpty(), "a note's line holds its answer");
                if (prefix == QLatin1String("fb") && fromNote) QVERIFY2(item.front.contains(QStringLiteral("_____")) && !item.front.contains(item.answer), qPrintable(item.front));
                if (prefix == QLatin1String("ch")) {
                    QVERIFY(item.steps.size() >= 3);
                    if (fromNote) QCOMPARE(item.steps.first(), firstStep);
                    // A question's chain starts at its key and goes on through its explanation's
                    // points; no step asks for the topic the chip names.
                    if (fromQuestion) QCOMPARE(item.steps.first(), item.answer);
                    for (const QString& step : item.steps) QVERIFY2(step != item.topic, qPrintable(label + step));
                    // No step after the key only says part of the key again.
                    for (const QString& step : item.steps.mid(1))
                        QVERIFY2(!fromQuestion || !item.answer.contains(step, Qt::CaseInsensitive), qPrintable(label + step));
                    if (fromQuestion) QVERIFY2(item.front.contains(QStringLiteral("Recall the answer")), qPrintable(item.front));
                }
                if (prefix == QLatin1String("cm")) {
                    const std::optional<VozazaConceptMap> map = item.conceptMap();
                    QVERIFY(map && !map->edges.isEmpty());
                    QString root;
                    for (const VozazaConceptMapNode& n : map->nodes)
                        if (n.isRoot) root = n.label;
                    if (fromNote) QCOMPARE(root, heading);
                    QStringList rows;
                    for (KitText* t : view->findChildren<KitText*>())
                        if (t->text().contains(QStringLiteral(" → "))) rows << t->text();
                    for (const VozazaConceptMapEdge& e : map->edges) {
                        QVERIFY2(!e.label.isEmpty() && e.label != QLatin1String("correct answer") && e.label != QLatin1String("distractor"), qPrintable(label + e.label));
                        QString to;
                        for (const VozazaConceptMapNode& n : map->nodes)
                            if (n.id == e.to) to = n.label;
                        QVERIFY2(!root.startsWith(to) && !to.isEmpty(), qPrintable(label + to));  // no end is the topic cut short
                        QVERIFY2(rows.contains(root + QStringLiteral(" → ") + to), qPrintable(rows.join(QLatin1Char('|'))));
                    }
                }
            }
            answerMode(view, prefix);
            QVERIFY2(goOn(session, i), qPrintable(prefix));
            QCOMPARE(session->currentIndex(), i + 1);
        }
        // The material fills the modes that ask most of it; a page is asked once, in its one mode.
        static const QHash<QString, QString> prefixOf{{"hide_reveal", "hr"}, {"fill_blank", "fb"}, {"chain", "ch"}, {"concept_map", "cm"}};
        if (!noteId.isEmpty()) QCOMPARE(modes, QSet<QString>{prefixOf.value(mode)});
        else
            for (const char* prefix : {"hr", "fb", "ch", "cm"}) QVERIFY2(modes.contains(QLatin1String(prefix)), prefix);
    }

    // The session's keys act from its first card: the keys start inside it (or, where they wait
    // on the screen, the first Tab takes them there rather than to Back), Tab goes round the card,
    // Space turns it, Tab goes on to its ratings and Enter rates, with the session still open and
    // on the next card.
    void firstCardTakesTheKeys_data() {
        QTest::addColumn<bool>("fromScreen");
        QTest::newRow("as the session opens") << false;
        QTest::newRow("waiting on the screen") << true;
    }
    void firstCardTakesTheKeys() {
        QFETCH(bool, fromScreen);
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        auto* session = w.openSession();
        QVERIFY(session);
        w.world.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.world.window()));
        RecallModeView* card = session->modeView();
        QVERIFY(card);
        QWidget* face = recallFind(card, QStringLiteral("recallCard"));
        QVERIFY2(face, qPrintable(card->objectName()));  // the demo queue opens on a card that turns
        QVERIFY(SandboxScreenWorld::waitFor([&] { return QApplication::focusWidget() == face; }));
        if (fromScreen) {
            session->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(session, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), face);
        }
        // Tab before the card turns goes round the card, never on to Back.
        QTest::keyClick(face, Qt::Key_Tab);
        QVERIFY2(card->isAncestorOf(QApplication::focusWidget()), QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->accessibleName()) : "no focus");
        face->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        const QString rateName = card->objectName().startsWith(QLatin1String("hr-")) ? QStringLiteral("rateGotit") : QStringLiteral("rateGood");
        QWidget* rate = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (rate = recallFind(card, rateName, 50)) != nullptr; }));
        for (int i = 0; i < 8 && QApplication::focusWidget() != rate; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* at = QApplication::focusWidget();
            QVERIFY2(at && card->isAncestorOf(at), at ? qPrintable(at->accessibleName()) : "no focus");
        }
        QCOMPARE(QApplication::focusWidget(), rate);
        QTest::keyClick(rate, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return session->currentIndex() == 1; }));
        QVERIFY(session->isVisible());
        QCOMPARE(session->tally().reviewed(), 1);
    }

    // Whatever the mode, a verdict checked by the mouse leaves the keys on "Next": the control
    // that was pressed goes with the check (teach-back's "Submit & Evaluate" hides), and the next
    // Enter goes on to the next card instead of pressing Back and leaving the session.
    void verdictLeavesTheKeysOnNext() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        auto* session = w.openSession();
        QVERIFY(session);
        w.world.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.world.window()));
        QSet<QString> checked;
        for (int at = 0; at < session->itemCount(); ++at) {
            RecallModeView* view = session->modeView();
            QVERIFY(view);
            const QString prefix = view->objectName().section(QLatin1Char('-'), 0, 0);
            if (prefix == QLatin1String("fb")) {
                // Checked, not overridden: the override would rate the card again and move on.
                recallType(view, QStringLiteral("fillBlankAnswer"), static_cast<FillBlankMode*>(view)->expected());
                recallClick(recallFind(view, QStringLiteral("fillBlankSubmit")));
            } else {
                answerMode(view, prefix);
            }
            if (!SandboxScreenWorld::waitFor([&] { return session->currentIndex() > at || session->waitsForNext(); })) QFAIL("stuck");
            if (session->currentIndex() > at) continue;
            QWidget* goNext = recallFind(session, QStringLiteral("vozazaNext"));
            QVERIFY(goNext);
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return QApplication::focusWidget() == goNext; }),
                     qPrintable(prefix + QStringLiteral(": the keys are on ") +
                                (QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName() : QStringLiteral("nothing"))));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return session->currentIndex() == at + 1; }));
            QVERIFY(session->isVisible());
            checked.insert(prefix);
        }
        for (const char* mode : {"teach", "cmp", "fb", "ch"}) QVERIFY2(checked.contains(QLatin1String(mode)), mode);
    }

    // A whole session by keys alone. Each card kind opens with the keys, in sight, on its first
    // control, unless that control starts something heavy (teach-back's microphone: the card
    // opens on the explanation field instead); Tab walks the card's controls in reading order and
    // comes round to its first; Enter acts on the control that has the keys; a marked answer's
    // "Next" takes the keys with its ring showing, and Enter on it goes on.
    void everyCardByKeys() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        w.world.window()->show();
        w.world.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.world.window()));
        KeyboardFocus::instance();  // watching before the student's first key, as in the app
        QTest::keyClick(w.world.window(), Qt::Key_Shift);  // the student's last press was a key
        auto* session = w.openSession();
        QVERIFY(session);
        QSet<QString> met;
        for (int at = 0; at < session->itemCount(); ++at) {
            RecallModeView* card = session->modeView();
            QVERIFY(card);
            const QString prefix = card->objectName().section(QLatin1Char('-'), 0, 0);
            const QString label = prefix + QStringLiteral(" card: ");
            met.insert(prefix);
            QWidget* opening = nullptr;
            QVERIFY2(SandboxScreenWorld::waitFor([&] {
                         opening = QApplication::focusWidget();
                         return opening && card->isAncestorOf(opening);
                     }),
                     qPrintable(label + QStringLiteral("opened with the keys on ") + nameOf(QApplication::focusWidget())));
            QVERIFY2(focusInSight(opening), qPrintable(label + QStringLiteral("the keys are on ") + nameOf(opening) + QStringLiteral(", out of sight")));
            if (prefix == QLatin1String("teach") || prefix == QLatin1String("img")) w.world.shot(QStringLiteral("session_%1_opened_by_keys_light").arg(prefix));
            QVERIFY2(opening->objectName() != QLatin1String("teachMic"), qPrintable(label + QStringLiteral("opened on the microphone")));
            if (prefix == QLatin1String("teach")) QCOMPARE(opening->objectName(), QStringLiteral("teachExplanation"));
            else QVERIFY2(opening == KeyboardFocus::firstStopIn(card), qPrintable(label + QStringLiteral("opened on ") + nameOf(opening)));
            // Tab from the card's first control walks its controls in reading order, round to it.
            QWidget* first = KeyboardFocus::firstStopIn(card);
            KeyboardFocus::moveTo(first);
            QWidget* last = first;
            bool round = false;
            for (int i = 0; i < 40 && !round; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* now = QApplication::focusWidget();
                QVERIFY2(now && card->isAncestorOf(now), qPrintable(label + QStringLiteral("Tab left the card for ") + nameOf(now)));
                if (now == first) {
                    round = true;
                    break;
                }
                QVERIFY2(focusInSight(now), qPrintable(label + QStringLiteral("Tab reached ") + nameOf(now) + QStringLiteral(" out of sight")));
                QVERIFY2(readsAfter(placeInWindow(last), placeInWindow(now)),
                         qPrintable(label + QStringLiteral("Tab went from ") + nameOf(last) + QStringLiteral(" back to ") + nameOf(now)));
                last = now;
            }
            QVERIFY2(round, qPrintable(label + QStringLiteral("Tab never came round")));
            answerByKeys(card, prefix);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return session->currentIndex() > at || session->waitsForNext(); }), qPrintable(label + QStringLiteral("stuck")));
            if (session->currentIndex() > at) continue;
            QWidget* next = recallFind(session, QStringLiteral("vozazaNext"));
            QVERIFY(next);
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return QApplication::focusWidget() == next; }),
                     qPrintable(label + QStringLiteral("the keys are on ") + nameOf(QApplication::focusWidget())));
            QVERIFY2(focusInSight(next), qPrintable(label + QStringLiteral("Next has the keys without its ring")));
            if (prefix == QLatin1String("teach")) w.world.shot(QStringLiteral("session_next_by_keys_light"));
            QTest::keyClick(next, Qt::Key_Return);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return session->currentIndex() == at + 1; }));
            QVERIFY(session->isVisible());
        }
        QCOMPARE(met, (QSet<QString>{"fc", "rf", "hr", "fb", "cmp", "img", "teach", "ch", "cm"}));
        QCOMPARE(session->tally().reviewed(), session->itemCount());
        // The summary takes the keys on its one way on: "Done", with its ring; Enter leaves.
        QWidget* done = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (done = session->findChild<QWidget*>(QStringLiteral("summaryDone"))) != nullptr; }));
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return QApplication::focusWidget() == done; }),
                 qPrintable(QStringLiteral("the summary opened with the keys on ") + nameOf(QApplication::focusWidget())));
        QVERIFY2(focusInSight(done), "Done has the keys without its ring");
        w.world.shot(QStringLiteral("session_summary_by_keys_light"));
        QPointer<VozazaSessionScreen> open(session);
        QTest::keyClick(done, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !open || !open->isVisible(); }));
    }

    // On a desktop-wide window the session's progress strip and its "Next" stand under the
    // card's column, not across the page.
    void sessionPartsStandUnderTheCard() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        w.world.window()->resize(1280, 720);
        auto* session = w.openSession();
        QVERIFY(session);
        const auto across = [&](const QWidget* part) { return std::pair{part->mapTo(w.world.window(), QPoint()).x(), part->mapTo(w.world.window(), QPoint(part->width() - 1, 0)).x()}; };
        for (int at = 0; at < session->itemCount(); ++at) {
            QTRY_VERIFY(session->currentIndex() == at && session->modeView() && SandboxScreenWorld::laidOut(session->modeView()));
            QTest::qWait(50);
            RecallModeView* card = session->modeView();
            const QRect inner = card->layout()->contentsRect();
            const int left = card->mapTo(w.world.window(), inner.topLeft()).x(), right = card->mapTo(w.world.window(), inner.topRight()).x();
            QVERIFY2(right - left + 1 <= 1100, "the card's column is no narrower than the window");
            QWidget* strip = recallFind(session, QStringLiteral("vozazaProgress"));
            QVERIFY2(strip, qPrintable(QStringLiteral("no progress strip on card %1").arg(at)));
            const auto [stripLeft, stripRight] = across(strip);
            QVERIFY2(stripLeft >= left && stripRight <= right, qPrintable(QStringLiteral("strip %1..%2, card %3..%4").arg(stripLeft).arg(stripRight).arg(left).arg(right)));
            answerMode(card, card->objectName().section(QLatin1Char('-'), 0, 0));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return session->currentIndex() > at || session->waitsForNext(); }));
            if (session->currentIndex() > at) continue;
            // The session may still move on by itself while "Next" is on its way.
            QPointer<QWidget> next = recallFind(session, QStringLiteral("vozazaNext"));
            QVERIFY(next);
            QTest::qWait(100);
            if (!next || session->currentIndex() > at) continue;
            const auto [nextLeft, nextRight] = across(next);
            QVERIFY2(nextLeft >= left && nextRight <= right, qPrintable(QStringLiteral("Next %1..%2, card %3..%4").arg(nextLeft).arg(nextRight).arg(left).arg(right)));
            return;
        }
        QFAIL("no card of the queue waited for Next");
    }

    // Back from a session card with something typed asks before throwing it away, over the
    // session as it stands: the card and what was typed stay in sight behind the question, on
    // the first card with a field and on the comparison table's cells.
    void theDiscardQuestionShowsThePageBehind_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("the first card with a field") << QString();
        QTest::newRow("the comparison table") << QStringLiteral("cmp");
    }
    void theDiscardQuestionShowsThePageBehind() {
        QFETCH(QString, mode);
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        w.world.window()->resize(820, 720);
        auto* session = w.openSession();
        QVERIFY(session);
        QWidget* field = nullptr;
        for (int at = 0; at < session->itemCount() && !field; ++at) {
            QTRY_VERIFY(session->currentIndex() == at && session->modeView() && SandboxScreenWorld::laidOut(session->modeView()));
            RecallModeView* card = session->modeView();
            const bool wanted = mode.isEmpty() || card->objectName().section(QLatin1Char('-'), 0, 0) == mode;
            for (QWidget* f : wanted ? card->findChildren<QWidget*>() : QList<QWidget*>())
                if ((qobject_cast<QLineEdit*>(f) || qobject_cast<QTextEdit*>(f) || qobject_cast<QPlainTextEdit*>(f)) && f->isVisible() && f->isEnabled()) {
                    field = f;
                    break;
                }
            if (field) break;
            answerMode(card, card->objectName().section(QLatin1Char('-'), 0, 0));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return session->currentIndex() > at || session->waitsForNext(); }));
            if (QPointer<QWidget> next = recallFind(session, QStringLiteral("vozazaNext"), 300); next && session->currentIndex() == at) recallClick(next);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return session->currentIndex() > at; }));
        }
        QVERIFY2(field, "a card to type in");
        KeyboardFocus::moveTo(field);
        QTest::keyClicks(field, QStringLiteral("ticagrelor"));
        const auto answer = [&](const QString& label) -> sheet_parts::CtaButton* {
            for (auto* b : w.world.window()->findChildren<sheet_parts::CtaButton*>())
                if (b->isVisible() && b->label() == label && !session->isAncestorOf(b)) return b;
            return nullptr;
        };
        // The session's own way back (Escape, as its Back button): the question comes up over it.
        QTest::keyClick(session, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return answer(QStringLiteral("Keep editing")) != nullptr; }));
        QTest::qWait(400);
        w.world.shot(QStringLiteral("session_discard_question") + (mode.isEmpty() ? QString() : QStringLiteral("_") + mode));
        QVERIFY(session->isVisible());
        QVERIFY(field->isVisible());
        // "Keep editing": the card and its text are there to go on with.
        recallClick(answer(QStringLiteral("Keep editing")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return answer(QStringLiteral("Keep editing")) == nullptr; }));
        QCOMPARE(recallTop<VozazaSessionScreen>(w.world.window()), session);
        QVERIFY(session->isVisible() && field->isVisible());
        // Asked again, "Discard" leaves the session.
        QTest::keyClick(session, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return answer(QStringLiteral("Discard")) != nullptr; }));
        QPointer<VozazaSessionScreen> gone(session);
        recallClick(answer(QStringLiteral("Discard")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !gone || recallTop<VozazaSessionScreen>(w.world.window()) != gone; }));
    }

    // Every card mode of the day's session in a short desktop window, at the normal and the
    // largest-but-one text size, light and dark: each text on the card is whole (or elided where
    // it is made to be), its words unbroken and its fields as tall as their text, before the
    // answer (typed cells included) and after it.
    void everyCardKeepsItsTextWhole_data() {
        testing_support::addTextSizeRows();
    }
    void everyCardKeepsItsTextWhole() {
        QFETCH(double, scale);
        QFETCH(bool, dark);
        RecallWorld w(dark);
        QVERIFY(w.world.ready());
        theme_context::setTextScale(w.world.window(), scale);
        w.world.window()->resize(1280, 720);
        auto* session = w.openSession();
        QVERIFY(session);
        const QString suffix = QStringLiteral("_%1_%2").arg(int(scale * 100)).arg(dark ? "dark" : "light");
        QSet<QString> met;
        for (int at = 0; at < session->itemCount(); ++at) {
            QTRY_VERIFY(session->currentIndex() == at && session->modeView() && SandboxScreenWorld::laidOut(session->modeView()));
            QTest::qWait(100);
            RecallModeView* card = session->modeView();
            const QString prefix = card->objectName().section(QLatin1Char('-'), 0, 0);
            met.insert(prefix);
            // A short answer, and answers longer than their cell (with a comma and letters that
            // reach below the line), then the keys moved on.
            if (prefix == QLatin1String("cmp")) {
                const QStringList typed{QStringLiteral("Absent, no persistent ST elevation on serial ECGs"),
                                        QStringLiteral("Raised above the 99th percentile"), QStringLiteral("Raised")};
                const QList<ComparisonCellField*> cells = static_cast<ComparisonMode*>(card)->fields();
                for (int i = 0; i < cells.size(); ++i) {
                    cells[i]->setFocus();
                    QTest::keyClicks(cells[i], typed[i % typed.size()]);
                    QTest::keyClick(cells[i], Qt::Key_Tab);
                }
                for (int i = 0; i < cells.size(); ++i) QCOMPARE(cells[i]->text(), typed[i % typed.size()]);
            }
            QTest::qWait(50);
            w.world.shot(QStringLiteral("text_room_%1").arg(prefix) + suffix);
            const QStringList before = testing_support::hiddenTexts(session);
            QVERIFY2(before.isEmpty(), qPrintable(prefix + QStringLiteral(" card: ") + before.join(QStringLiteral("; "))));
            answerMode(card, prefix);
            if (QTest::currentTestFailed()) return;
            QVERIFY(SandboxScreenWorld::waitFor([&] { return session->currentIndex() > at || session->waitsForNext(); }));
            if (session->currentIndex() > at) continue;
            QTest::qWait(100);
            if (session->currentIndex() > at) continue;
            w.world.shot(QStringLiteral("text_room_%1_answered").arg(prefix) + suffix);
            const QStringList after = testing_support::hiddenTexts(session);
            QVERIFY2(after.isEmpty(), qPrintable(prefix + QStringLiteral(" card answered: ") + after.join(QStringLiteral("; "))));
            QPointer<QWidget> next = recallFind(session, QStringLiteral("vozazaNext"), 500);
            if (next && session->currentIndex() == at) recallClick(next);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return session->currentIndex() > at || session->isHidden(); }));
            if (session->isHidden()) break;
        }
        QCOMPARE(met, (QSet<QString>{"fc", "rf", "hr", "fb", "cmp", "img", "teach", "ch", "cm"}));
    }

    // The four figures of the flashcards home share their row equally and start at one height,
    // whatever the streak's extra line, at the normal and the largest-but-one text size.
    void statTilesShareTheirRow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("scale");
        QTest::newRow("820, 100 %") << 820 << 1.0;
        QTest::newRow("820, 175 %") << 820 << 1.75;
        QTest::newRow("1280, 175 %") << 1280 << 1.75;
    }
    void statTilesShareTheirRow() {
        QFETCH(int, width);
        QFETCH(double, scale);
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        auto home = std::make_unique<FlashcardsHomeScreen>(w.flashcards);
        theme_context::setTextScale(home.get(), scale);
        home->resize(width, 720);
        home->show();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded(); }));
        QTest::qWait(50);
        QList<QWidget*> tiles;
        for (QWidget* t : home->findChildren<QWidget*>(QStringLiteral("statTile")))
            if (t->isVisible()) tiles << t;
        QCOMPARE(tiles.size(), 4);
        QMap<int, QList<QWidget*>> rows;
        for (QWidget* t : tiles) rows[t->y()] << t;
        for (const QList<QWidget*>& row : std::as_const(rows)) {
            const int valueTop = recallFind(row.first(), QStringLiteral("statValue"))->mapTo(home.get(), QPoint()).y();
            for (QWidget* t : row) {
                QVERIFY2(qAbs(t->width() - row.first()->width()) <= 1, qPrintable(QStringLiteral("%1 against %2 wide").arg(t->width()).arg(row.first()->width())));
                QCOMPARE(recallFind(t, QStringLiteral("statValue"))->mapTo(home.get(), QPoint()).y(), valueTop);
            }
        }
        QCOMPARE(testing_support::cutTexts(home.get()), QStringList());
    }

    // In the app's own window, the due cards studied from the flashcards home keep their width
    // and place as each is revealed, whatever the card's kind, at a tablet's and a desktop's
    // width and at the largest-but-one text size.
    void dueCardsKeepTheirPlaceAsTheyTurn_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("scale");
        QTest::newRow("820, 175 %") << 820 << 1.75;
        QTest::newRow("1280, 175 %") << 1280 << 1.75;
        QTest::newRow("820, 100 %") << 820 << 1.0;
    }
    void dueCardsKeepTheirPlaceAsTheyTurn() {
        QFETCH(int, width);
        QFETCH(double, scale);
        RecallWorld w(true);
        QVERIFY(w.world.ready());
        theme_context::setTextScale(w.world.window(), scale);
        w.world.window()->resize(width, 720);
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded() && home->findChild<QWidget*>(QStringLiteral("studyDue")); }));
        recallClick(recallFind(home, QStringLiteral("studyDue")));
        FlashcardsStudyScreen* study = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (study = recallTop<FlashcardsStudyScreen>(w.world.window())) != nullptr; }));
        QWidget* window = w.world.window();
        const auto place = [&] {
            QWidget* card = study->findChild<QWidget*>(QStringLiteral("studyCard"));
            return card && card->isVisible() ? QRect(card->mapTo(window, QPoint()), card->size()) : QRect();
        };
        QSet<QString> kinds;
        for (int at = 0; at < study->count(); ++at) {
            QTest::qWait(80);
            const QRect hidden = place();
            QVERIFY(hidden.isValid());
            const QString kind = study->findChild<QWidget*>(QStringLiteral("studyCard"))->accessibleName();
            kinds << kind;
            recallClick(recallFind(study, QStringLiteral("studyReveal")));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return study->revealed(); }));
            QTest::qWait(80);
            const QRect shown = place();
            if (at < 3) w.world.shot(QStringLiteral("due_card_place_%1_%2_%3").arg(width).arg(int(scale * 100)).arg(at));
            QVERIFY2(shown.x() == hidden.x() && shown.width() == hidden.width(),
                     qPrintable(QStringLiteral("%1: %2+%3 hidden, %4+%5 revealed").arg(kind).arg(hidden.x()).arg(hidden.width()).arg(shown.x()).arg(shown.width())));
            recallClick(recallFind(study, QStringLiteral("rateGood")));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return study->index() == at + 1; }));
        }
        QVERIFY2(kinds.size() >= 3, qPrintable(QStringList(kinds.values()).join(QStringLiteral(", "))));
    }

    // A card rated by keys hands the keys on to the next card: once the double-click time has
    // passed, its first control has the focus with its ring showing. Rated by the mouse, the next
    // card takes no focus (the screen keeps it). The comparison table is rated here; the card
    // after it (the rhythm strip to look at) has no field that takes the focus by itself.
    void ratingByKeysFocusesTheNextCard_data() {
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<int>("key");
        QTest::newRow("keys, Space") << true << int(Qt::Key_Space);
        QTest::newRow("keys, Return") << true << int(Qt::Key_Return);
        QTest::newRow("typed, then Return") << true << int(Qt::Key_A);
        QTest::newRow("typed, then clicked") << false << int(Qt::Key_B);
        QTest::newRow("mouse") << false << 0;
    }
    void ratingByKeysFocusesTheNextCard() {
        QFETCH(bool, byKeys);
        QFETCH(int, key);
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        auto* session = w.openSession();
        QVERIFY(session);
        w.world.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.world.window()));
        int at = 0;
        for (; at < session->itemCount() && !qobject_cast<ComparisonMode*>(session->modeView()); ++at) {
            answerMode(session->modeView(), session->modeView()->objectName().section(QLatin1Char('-'), 0, 0));
            QVERIFY(goOn(session, at));
        }
        RecallModeView* card = session->modeView();
        QVERIFY2(qobject_cast<ComparisonMode*>(card), "the queue holds a comparison table");
        QWidget* check = recallFind(card, QStringLiteral("comparisonCheck"));
        QVERIFY(check);
        if (key == Qt::Key_B) {
            // The cells typed by keys, "Check All" clicked: the cell that held the keys is gone
            // with the check, and Enter presses "Next" once it stands.
            QList<ComparisonCellField*> cells = card->findChildren<ComparisonCellField*>();
            QVERIFY(!cells.isEmpty());
            KeyboardFocus::moveTo(cells.first());
            QTest::keyClicks(cells.first(), QStringLiteral("rectum"));
            recallClick(check);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return session->waitsForNext(); }));
            QWidget* goNext = recallFind(session, QStringLiteral("vozazaNext"));
            QVERIFY(goNext);
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return QApplication::focusWidget() == goNext; }), "the keys did not move to Next");
            QTest::keyClick(goNext, Qt::Key_Return);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return session->currentIndex() == at + 1; }));
            return;
        }
        if (key == Qt::Key_A) {
            // A student who typed the cells goes from the last one to "Check All" by Tab.
            QList<ComparisonCellField*> cells = card->findChildren<ComparisonCellField*>();
            QVERIFY(!cells.isEmpty());
            KeyboardFocus::moveTo(cells.last());
            QTest::keyClicks(cells.last(), QStringLiteral("transmural"));
            QTest::keyClick(cells.last(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), check);
            QTest::keyClick(check, Qt::Key_Return);
        } else if (byKeys) {
            KeyboardFocus::moveTo(check);
            QTest::keyClick(check, Qt::Key(key));
        } else {
            recallClick(check);
        }
        // The table's score waits for "Next", which the keys reach when the student works by keys.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return session->waitsForNext(); }));
        QWidget* goNext = recallFind(session, QStringLiteral("vozazaNext"));
        QVERIFY(goNext);
        if (byKeys) {
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return QApplication::focusWidget() == goNext; }), "the keys did not move to Next");
            QTest::keyClick(goNext, Qt::Key_Return);
        } else {
            recallClick(goNext);
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return session->currentIndex() == at + 1; }));
        RecallModeView* next = session->modeView();
        QVERIFY(next && next != card);
        QVERIFY2(!next->objectName().startsWith(QLatin1String("fb-")) && !next->objectName().startsWith(QLatin1String("rf-")), qPrintable(next->objectName()));
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200);
        QWidget* focus = QApplication::focusWidget();
        if (!byKeys) {
            QVERIFY2(!next->isAncestorOf(focus), focus ? focus->metaObject()->className() : "no focus");
            return;
        }
        QVERIFY2(next->isAncestorOf(focus), focus ? focus->metaObject()->className() : "no focus");
        QVERIFY2(!focus->accessibleName().isEmpty(), focus->metaObject()->className());
        QVERIFY2(KeyboardFocus::byKeyboard(KeyboardFocus::instance()->lastReason()), "the focus came without its ring");
        if (auto* tappable = qobject_cast<Tappable*>(focus)) QVERIFY(Tappable::focusRingShown(tappable));
        w.world.shot(QStringLiteral("session_next_card_focused_light"));
    }

    // An override on a fill-in moves the session on to the next card, a comparison table, and
    // nothing of the fill-in reaches it: not the override's own click (the second half of a
    // double click on "Mark easy" lands where "Check All" now is), not a key pressed after it,
    // not the fill-in's verdict pause. The table comes unchecked, its cells empty, and waits.
    void overrideLeavesNextCardFresh_data() {
        QTest::addColumn<QString>("after");
        QTest::newRow("click") << QString();
        QTest::newRow("double click") << QStringLiteral("click");
        QTest::newRow("then Space") << QStringLiteral("space");
        QTest::newRow("then Return") << QStringLiteral("return");
        QTest::newRow("by keys, Space held") << QStringLiteral("held");
    }
    void overrideLeavesNextCardFresh() {
        QFETCH(QString, after);
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        auto* session = w.openSession();
        QVERIFY(session);
        int at = 0;
        for (; at < session->itemCount() && !qobject_cast<FillBlankMode*>(session->modeView()); ++at) {
            answerMode(session->modeView(), session->modeView()->objectName().section(QLatin1Char('-'), 0, 0));
            QVERIFY(goOn(session, at));
        }
        auto* fill = qobject_cast<FillBlankMode*>(session->modeView());
        QVERIFY2(fill, "the queue holds a fill-in");
        recallType(fill, QStringLiteral("fillBlankAnswer"), QStringLiteral("not it"));
        recallClick(recallFind(fill, QStringLiteral("fillBlankSubmit")));
        QWidget* easy = recallFind(fill, QStringLiteral("fillBlankEasy"));
        QVERIFY(easy);
        const QPoint spot = easy->mapTo(w.world.window(), easy->rect().center());
        if (after == QLatin1String("held")) {
            KeyboardFocus::moveTo(easy);
            QTest::keyPress(easy, Qt::Key_Space);
        } else {
            recallClick(easy);
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return session->currentIndex() == at + 1; }));
        QPointer<ComparisonMode> table = qobject_cast<ComparisonMode*>(session->modeView());
        QVERIFY2(table, "a comparison table follows the fill-in");
        QPointer<VozazaSessionScreen> open(session);
        if (after == QLatin1String("click")) {
            QWidget* under = w.world.window()->childAt(spot);
            QVERIFY(under);
            const QPoint local = under->mapFrom(w.world.window(), spot);
            QTest::mousePress(under, Qt::LeftButton, {}, local);
            QTest::mouseDClick(under, Qt::LeftButton, {}, local);
            QTest::mouseRelease(under, Qt::LeftButton, {}, local);
        } else if (after == QLatin1String("held")) {
            // The key stays down: its repeats come for most of a second, then it is let go.
            for (int i = 0; i < 25; ++i) {
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
                QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w.world.window(), &repeat);
                QTest::qWait(30);
            }
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w.world.window(), &release);
        } else if (!after.isEmpty()) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, after == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
        }
        // The table waits for the student past the fill-in's pause: unchecked, no score, every
        // cell an empty field, and only the fill-in reviewed.
        QTest::qWait(2500);
        QVERIFY2(open && open->isVisible(), "the session is still open");
        QVERIFY2(table, "the table is still on screen");
        QCOMPARE(session->currentIndex(), at + 1);
        QCOMPARE(session->modeView(), table);
        QVERIFY(!table->checked());
        QVERIFY(!table->findChild<QWidget*>(QStringLiteral("comparisonScore")));
        QVERIFY(recallFind(table, QStringLiteral("comparisonCheck"), 300));
        QVERIFY(!table->fields().isEmpty());
        for (ComparisonCellField* cell : table->fields()) QVERIFY(cell->isEnabled() && cell->text().trimmed().isEmpty());
        QCOMPARE(session->tally().reviewed(), at + 1);
        // Worked by keys, the table's first control has the keys by now, its ring showing.
        if (after == QLatin1String("held")) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(table->isAncestorOf(focus), focus ? focus->metaObject()->className() : "no focus");
            QVERIFY(KeyboardFocus::byKeyboard(KeyboardFocus::instance()->lastReason()));
        }
        // The table still takes the student's answer and checks it as its own.
        recallType(table, QStringLiteral("comparisonCell"), QStringLiteral("x"));
        recallClick(recallFind(table, QStringLiteral("comparisonCheck")));
        QVERIFY(table->checked());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return session->tally().reviewed() == at + 2; }));
    }

    // The summary counts every card by the student's last word on it, as the server's record
    // does: a fill-in answered wrong and then marked easy is a card recalled, and mastered, in
    // the summary's tiles, in the statistics' "Mastered" and in the per-mode record, once each.
    void summaryCountsTheLatestRating() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        auto* session = w.openSession();
        QVERIFY(session);
        const Json before = recallCall("GET", QStringLiteral("/vozaza/stats"), Json())["data"];
        bool overridden = false;
        for (int at = 0; at < session->itemCount(); ++at) {
            auto* fill = qobject_cast<FillBlankMode*>(session->modeView());
            if (!fill || overridden) {
                answerMode(session->modeView(), session->modeView()->objectName().section(QLatin1Char('-'), 0, 0));
                QVERIFY(goOn(session, at));
                continue;
            }
            recallType(fill, QStringLiteral("fillBlankAnswer"), QStringLiteral("not it"));
            QTest::keyClick(recallFind<QLineEdit>(fill, QStringLiteral("fillBlankAnswer")), Qt::Key_Return);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return session->tally().reviewed() == at + 1; }));
            const int missedBefore = session->tally().wrong();
            recallClick(recallFind(fill, QStringLiteral("fillBlankEasy")));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return session->currentIndex() == at + 1; }));
            QCOMPARE(session->tally().wrong(), missedBefore - 1);
            overridden = true;
        }
        QVERIFY2(overridden, "the queue holds a fill-in");
        VozazaSessionSummaryView* summary = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (summary = recallTop<VozazaSessionSummaryView>(w.world.window())) != nullptr; }));
        const auto tile = [&](const char* name) { return recallFind<KitText>(summary, QString::fromLatin1(name))->text().remove(QLatin1Char('%')).toInt(); };
        const Json after = recallCall("GET", QStringLiteral("/vozaza/stats"), Json())["data"];
        QCOMPARE(tile("tileMasteredValue"), after.value("mastered", 0) - before.value("mastered", 0));
        QVERIFY(tile("tileMasteredValue") >= 1);  // the card marked easy
        int reviews = 0, recalled = 0;
        const Json byMode = recallCall("GET", QStringLiteral("/vozaza/stats/by-mode"), Json());
        for (const Json& m : byMode["data"]["modes"]) {
            reviews += m.value("total", 0);
            recalled += m.value("correct", 0);
        }
        QCOMPARE(reviews, session->itemCount());
        QCOMPARE(tile("tileMissedValue"), session->itemCount() - recalled);
        QCOMPARE(tile("tileAccuracyValue"), after.value("retention_pct", -1));
    }

    // A question asked about its picture (CARD-003 reads a rhythm strip) is one card of the
    // session, and that card shows the strip, with the question and its answer under it; no text
    // card asks it without the strip. No card comes twice in a session.
    void aPictureQuestionComesOnceWithItsPicture() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        auto* session = w.openSession();
        QVERIFY(session && session->itemCount() >= 9);
        QSet<QString> ids;
        int strips = 0;
        for (int i = 0; i < session->itemCount(); ++i) {
            RecallModeView* view = session->modeView();
            QVERIFY(view);
            const VozazaItem item = view->item();
            QVERIFY2(!ids.contains(item.id), qPrintable(item.id));
            ids.insert(item.id);
            const QString prefix = view->objectName().section(QLatin1Char('-'), 0, 0);
            if (item.mcq_display_id == QLatin1String("CARD-003")) {
                ++strips;
                QCOMPARE(prefix, QStringLiteral("img"));
                QCOMPARE(QUrl(item.image_url).fileName(), QStringLiteral("ecg-strip.png"));
                QVERIFY(recallFind(view, QStringLiteral("imageRecallPicture")));
                // The picture under the card's heading, its answer behind "Show answer" and not
                // asking the question again.
                QCOMPARE(recallFind<KitText>(view, QStringLiteral("imageHeading"))->text(), QStringLiteral("Label the structures"));
                QVERIFY(!recallFind(view, QStringLiteral("imageBack"), 0));
                recallClick(recallFind(view, QStringLiteral("imageReveal")));
                const QString back = recallFind<KitText>(view, QStringLiteral("imageBack"))->text();
                QVERIFY2(back.startsWith(QStringLiteral("75/min")) && !back.contains(QStringLiteral("ventricular rate")), qPrintable(back));
                w.world.shot(QStringLiteral("mode_img_question_picture"));
            }
            answerMode(view, prefix);
            QVERIFY2(goOn(session, i), qPrintable(prefix));
        }
        QCOMPARE(strips, 1);
    }

    // A flashcard or hidden-recall card of a question that sets out its findings in a table
    // shows that table as a table, above the question's words, as the question players do; it
    // is not run into one line of text.
    void aRecallQuestionKeepsItsTable_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QList<int>>("questions");
        // Dealt in turn from an empty deck (a new student's), the modes follow the deal's order:
        // CARD-006 (an exercise test set out as a table) first is a flashcard, third a hidden recall.
        QTest::newRow("flashcard") << QStringLiteral("flashcard") << QList<int>{6, 1, 2};
        QTest::newRow("hidden recall") << QStringLiteral("hide_reveal") << QList<int>{1, 2, 6};
    }
    void aRecallQuestionKeepsItsTable() {
        QFETCH(QString, mode);
        QFETCH(QList<int>, questions);
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(QStringLiteral("9811177104")));
        QStringList ids;
        for (int n : questions) ids << cardiologyQuestion(n);
        recallBookmarkQuestions(ids);
        const Json items = recallCall("GET", QStringLiteral("/vozaza/daily?target=50"), Json())["data"]["items"];
        QVERIFY(items.is_array());
        std::optional<VozazaItem> tabled;
        for (const Json& item : items)
            if (item.value("type", std::string()) == mode.toStdString() && item.value("mcq_display_id", std::string()) == "CARD-006") tabled = VozazaItem::fromJson(item);
        QVERIFY2(tabled, qPrintable(QStringLiteral("CARD-006 was not dealt as a %1 card").arg(mode)));
        const RecallRate rate = [](VozazaItem, VozazaRating, qint64, bool) -> QCoro::Task<void> { co_return; };
        std::unique_ptr<QWidget> view;
        if (mode == QLatin1String("flashcard")) view = std::make_unique<FlashcardMode>(*tabled, rate, w.vozaza);
        else view = std::make_unique<HideRevealMode>(*tabled, rate);
        view->resize(700, 640);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        auto* table = view->findChild<ResponsiveTable*>();
        QVERIFY(table);
        QStringList cells;
        for (TableGrid* grid : table->findChildren<TableGrid*>())
            for (const QStringList& row : grid->rows())
                for (const QString& cell : row) cells << cell.trimmed();
        QVERIFY2(cells.contains(QStringLiteral("Bruce stage 1")) && cells.contains(QStringLiteral("Falls by 15 mmHg at peak")), qPrintable(cells.join(u'|')));
        bool runOn = false;
        for (RichTextView* v : view->findChildren<RichTextView*>()) runOn = runOn || v->plainText().contains(QStringLiteral("Finding Bruce"));
        QVERIFY(!runOn);
    }

    // A bookmarked question that sets out its findings in a table gives its deck card and its
    // recall prompt a face that reads: the table's rows apart, each row's cells apart, then the
    // question; never its cells run into one line of words.
    void aTableQuestionsFacesReadInRows() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(QStringLiteral("9811177105")));
        recallBookmarkQuestions({cardiologyQuestion(6)});
        const QString row = QStringLiteral("Bruce stage 1 — 2 mm horizontal ST depression at 3 min; Recovery — ST changes persist 6 min");
        const QString asked = QStringLiteral("In the exercise test summarised above");
        QStringList fronts;
        for (const FlashcardDeck& deck : testing_support::awaitTask(w.flashcards->library()).decks)
            for (const Flashcard& card : testing_support::awaitTask(w.flashcards->deck(deck.deckId)).cards) fronts << card.front;
        const Json items = recallCall("GET", QStringLiteral("/vozaza/daily?target=50"), Json())["data"]["items"];
        for (const Json& item : items) fronts << QString::fromStdString(item.value("prompt", std::string()));
        QStringList tabled;
        for (const QString& front : fronts)
            if (front.contains(QStringLiteral("Bruce"))) tabled << front;
        QVERIFY2(!tabled.isEmpty(), qPrintable(fronts.join(u'|')));
        for (const QString& front : tabled) {
            QVERIFY2(front.contains(row) && front.contains(asked), qPrintable(front));
            QVERIFY2(!front.contains(QStringLiteral("Finding Bruce")), qPrintable(front));
        }
    }

    // A day's queue asks nothing twice: with twenty bookmarked questions of one subject, two
    // cards of a mode never show the same thing (the subject's comparison table or picture once).
    void aDaysItemsAreDistinct() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        recallBookmark(20);
        const Json items = recallCall("GET", QStringLiteral("/vozaza/daily?target=50"), Json())["data"]["items"];
        QVERIFY(items.is_array());
        QVERIFY2(items.size() >= 14, qPrintable(QString::number(items.size())));  // past the nine modes, so each is dealt again
        QSet<QString> asked;
        for (const Json& item : items) {
            // What the card shows: a table or a picture is all its card shows; the others ask their prompt.
            const std::string type = item.value("type", std::string());
            const bool shows = type == "comparison" || type == "image_label";
            const std::string what = type + "|" + item.value("front", std::string()) + "|" + (shows ? std::string() : item.value("prompt", std::string())) +
                                     "|" + item.value("headers", Json()).dump() + "|" + item.value("rows", Json()).dump() + "|" +
                                     item.value("image_url", std::string()) + "|" + item.value("labels", Json()).dump();
            const QString key = QString::fromStdString(what);
            QVERIFY2(!asked.contains(key), qPrintable(key.left(200)));
            asked.insert(key);
        }
    }

    // The comparison table takes a student's own word for a cell: "elevated" for a raised
    // troponin, "rectal" for where colitis starts. Each cell is typed as a student would put it
    // (the cell's first word looked up below, else the cell as it stands) and every cell passes.
    void comparisonTakesAStudentsOwnWords() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        auto* session = w.openSession();
        QVERIFY(session);
        for (int at = 0; at < session->itemCount() && !qobject_cast<ComparisonMode*>(session->modeView()); ++at) {
            answerMode(session->modeView(), session->modeView()->objectName().section(QLatin1Char('-'), 0, 0));
            QVERIFY(goOn(session, at));
        }
        auto* table = qobject_cast<ComparisonMode*>(session->modeView());
        QVERIFY2(table, "the queue holds a comparison table");
        static const QHash<QString, QString> saidAs{{"Raised", "elevated"}, {"Normal", "normal"},     {"Rectum", "rectal"},
                                                    {"Anywhere", "anywhere"}, {"Mucosal", "mucosa"},  {"Transmural", "full thickness"},
                                                    {"Intravenous", "thrombolysis"}, {"Endovascular", "thrombectomy"},
                                                    {"Below", "under"},      {"Above", "over"}};
        QStringList expected;
        for (const VozazaComparisonRow& row : table->item().rows) expected += row.cells;
        QCOMPARE(table->fields().size(), expected.size());
        int ownWords = 0;
        for (int i = 0; i < expected.size(); ++i) {
            const QString first = expected[i].section(QLatin1Char(' '), 0, 0);
            ownWords += saidAs.contains(first);
            QTest::keyClicks(table->fields()[i], saidAs.value(first, expected[i]));
        }
        QVERIFY2(ownWords > 0, qPrintable(expected.join(QLatin1String(" | "))));
        recallClick(recallFind(table, QStringLiteral("comparisonCheck")));
        auto* score = recallFind<KitText>(table, QStringLiteral("comparisonScore"));
        QVERIFY(score);
        QCOMPARE(score->text(), QStringLiteral("%1 / %1 correct").arg(expected.size()));
    }

    // Each content family's icon is a glyph of the icon font, never its name spelled out in
    // letters (a name the font does not know draws as text, far wider than one icon).
    void everyFamilyIconIsAGlyph() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        QFont font(AppFonts::iconFamily());
        font.setPixelSize(24);
        const QFontMetricsF metrics(font);
        for (const char* key : {"mcq_bank", "mock_exams", "notes", "videos", "errors", "ml_insights", "custom", "other"}) {
            const QString icon = vozaza_stats_look::family(QString::fromLatin1(key)).icon;
            QVERIFY2(metrics.horizontalAdvance(icon) <= 30, qPrintable(icon + QStringLiteral(": ") + QString::number(metrics.horizontalAdvance(icon))));
        }
    }

    // The demo student's card right after sign-in, before any list of his has been read: his
    // deck is the history he brings, his eight bookmarked questions, from this first read on
    // (not "Mastered 0 of 0" until his bookmarks are first opened).
    void homeCard() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(recall::homeCardRoute());
        auto* card = recallTop<VozazaHomeCard>(w.world.window());
        QVERIFY(card);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return card->stats().has_value(); }));
        const int due = card->stats()->dueTotal;
        QVERIFY(due > 0);
        QVERIFY(recallFind<KitText>(card, QStringLiteral("vozazaDueLine"))->text().startsWith(QString::number(due) + QStringLiteral(" items due")));
        // Its due items and its "Mastered x of y" count one thing, the items: nothing reviewed
        // yet, every item not mastered is due, one a bookmarked question.
        const QRegularExpressionMatch mastery = QRegularExpression(QStringLiteral("^Mastered (\\d+) of (\\d+) "))
                                                    .match(recallFind<KitText>(card, QStringLiteral("vozazaMasteryLine"))->text());
        QVERIFY(mastery.hasMatch());
        QCOMPARE(due, mastery.captured(2).toInt() - mastery.captured(1).toInt());
        QCOMPARE(due, 8);
        QCOMPARE(shownUnder(card, QStringLiteral("vozazaDueChip")), QStringList{QStringLiteral("📋 8 MCQs")});
        QCOMPARE(recallFind<sheet_parts::CtaButton>(card, QStringLiteral("vozazaStart"))->label(), QStringLiteral("Start Vozaza"));
        // The card's small type sits under the caption's 12: the chips and the mastery line at
        // 10.5, each grown with the student's text size.
        for (const double scale : {1.0, 1.3}) {
            theme_context::setTextScale(w.world.window(), scale);
            QTRY_VERIFY(recallFind<KitText>(card, QStringLiteral("vozazaDueChip")));
            const auto px = [&](const char* name) { return recallFind<KitText>(card, QString::fromLatin1(name))->textStyle().font.pixelSize(); };
            QCOMPARE(px("vozazaMasteryLine"), int(std::lround(10.5 * scale)));
            QCOMPARE(px("vozazaDueChip"), int(std::lround(10.5 * scale)));
            QVERIFY(px("vozazaDueChip") < AppTokens::caption(card).font.pixelSize());
        }
        theme_context::setTextScale(w.world.window(), 1.0);
        w.world.shot(QStringLiteral("home_card_light"));
        recallClick(recallFind(card, QStringLiteral("vozazaStart")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return recallTop<VozazaSessionScreen>(w.world.window()) != nullptr; }));
    }

    // Work done elsewhere deals new items: the card asks again after it (here while shown). A
    // student with nothing to recall yet, so that the first items are seen to come.
    void homeCardFollowsTheStudentsWork() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(QStringLiteral("9811177101")));
        w.world.open(recall::homeCardRoute());
        auto* card = recallTop<VozazaHomeCard>(w.world.window());
        QVERIFY(card);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return card->stats().has_value(); }));
        QCOMPARE(card->stats()->dueTotal, 0);
        QCOMPARE(recallFind<sheet_parts::CtaButton>(card, QStringLiteral("vozazaStart"))->label(), QStringLiteral("Open Vozaza"));
        recallBookmark(2);
        StudentActivity::instance().recordActivity();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return card->stats() && card->stats()->dueTotal > 0; }));
        QCOMPARE(recallFind<sheet_parts::CtaButton>(card, QStringLiteral("vozazaStart"))->label(), QStringLiteral("Start Vozaza"));
    }

    // A card that could not refresh its figures says so over the ones it kept, and the mark goes
    // once a fresh record comes.
    void homeCardMarksFiguresItCouldNotRefresh() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(recall::homeCardRoute());
        auto* card = recallTop<VozazaHomeCard>(w.world.window());
        QVERIFY(card);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return card->stats().has_value(); }));
        const QString dueLine = recallFind<KitText>(card, QStringLiteral("vozazaDueLine"))->text();
        QVERIFY(!card->findChild<KitText*>(QStringLiteral("staleNote")));
        w.world.fault(QStringLiteral("/vozaza/stats"), "502");
        StudentActivity::instance().recordActivity();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return card->findChild<KitText*>(QStringLiteral("staleNote")) != nullptr; }));
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("staleNote"))->text(), QStringLiteral("Couldn't refresh · showing your last figures"));
        QCOMPARE(recallFind<KitText>(card, QStringLiteral("vozazaDueLine"))->text(), dueLine);
        w.world.clearFaults();
        StudentActivity::instance().recordActivity();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return card->findChild<KitText*>(QStringLiteral("staleNote")) == nullptr; }));
    }

    // One count of the deck: a student who handed in a test with two wrong answers and two right
    // has two things to recall, the two wrong answers, and every screen that counts the deck
    // says two: the home card's due line, its "Mastered x of y" and its error chip; the
    // statistics' items, new items, topics, source family and due rows; the summary's items
    // still to master and its topics; the session's "1 of N". A student of their own, whose
    // deck holds nothing else.
    void everyScreenCountsTheSameDeck() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(QStringLiteral("9811177102")));
        QVERIFY(recallSit(QStringLiteral("exam-card-t1"), "wwrr"));
        // The sum of the numbers the pattern captures in the texts (the "2" of "0/2 mastered").
        const auto sumOf = [](const QStringList& texts, const QString& pattern) {
            int sum = 0;
            const QRegularExpression re(pattern);
            for (const QString& t : texts)
                for (auto m = re.globalMatch(t); m.hasNext();) sum += m.next().captured(1).toInt();
            return sum;
        };

        w.world.open(recall::homeCardRoute());
        auto* card = recallTop<VozazaHomeCard>(w.world.window());
        QVERIFY(card && SandboxScreenWorld::waitFor([&] { return card->stats().has_value(); }));
        QCOMPARE(shownUnder(card, QStringLiteral("vozazaDueLine")), QStringList{QStringLiteral("2 items due · ~1 min")});
        QVERIFY2(shownUnder(card, QStringLiteral("vozazaMasteryLine")).value(0).startsWith(QStringLiteral("Mastered 0 of 2 (0%)")),
                 qPrintable(shownUnder(card, QStringLiteral("vozazaMasteryLine")).join(u',')));
        QCOMPARE(shownUnder(card, QStringLiteral("vozazaDueChip")), QStringList{QStringLiteral("🔴 2 errors")});
        {
            // The chip's own greys: slate on near-white in the light theme, pale on slate in the dark.
            const bool dark = AppTokens::isDark(card);
            auto* chipText = recallFind<KitText>(card, QStringLiteral("vozazaDueChip"));
            QCOMPARE(chipText->textStyle().color, dark ? QColor(0xB9, 0xBD, 0xCC) : QColor(0x3C, 0x42, 0x57));
            QWidget* pill = recallFind(card, QStringLiteral("vozazaDueChipPill"));
            const QPoint at = pill->mapTo(pill->window(), QPoint(pill->width() / 2, 2));
            QCOMPARE(pill->window()->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0), dark ? QColor(0x1A, 0x1D, 0x25) : QColor(0xF6, 0xF7, 0xFA));
            // Nothing mastered yet: the mastery bar is all track, the second surface colour.
            QWidget* bar = recallFind(card, QStringLiteral("vozazaMasteryBar"));
            const QPoint mid = bar->mapTo(bar->window(), QPoint(bar->width() / 2, bar->height() / 2));
            QCOMPARE(bar->window()->grab(QRect(mid, QSize(1, 1))).toImage().pixelColor(0, 0), AppTokens::surface2(card));
            // The summary and stats buttons are squares beside the wide start button.
            for (const char* name : {"vozazaSummaryButton", "vozazaStatsButton"})
                QCOMPARE(recallFind(card, QString::fromLatin1(name))->size(), QSize(42, 42));
        }

        w.world.open(recall::statsRoute());
        auto* stats = recallTop<VozazaStatsScreen>(w.world.window());
        QVERIFY(stats && SandboxScreenWorld::waitFor([&] { return stats->stats().has_value() && !stats->loading(); }));
        QVERIFY(recallFind(stats, QStringLiteral("statsTopicRow")) && recallFind(stats, QStringLiteral("statsFamilyRow")));
        QCOMPARE(shownUnder(stats, QStringLiteral("statsItems")), QStringList{QStringLiteral("2")});
        QCOMPARE(shownUnder(stats, QStringLiteral("statsLegend")),
                 (QStringList{QStringLiteral("Mastered 0"), QStringLiteral("Learning 0"), QStringLiteral("New 2")}));
        const QStringList topics = shownUnder(stats, QStringLiteral("statsTopicRow"));
        QVERIFY2(sumOf(topics, QStringLiteral("\\d+/(\\d+) mastered")) == 2, qPrintable(topics.join(u',')));
        QCOMPARE(shownUnder(stats, QStringLiteral("statsFamilyRow")), QStringList{QStringLiteral("Error Book|0/2  ·  0%")});
        QVERIFY2(shownUnder(stats, QStringLiteral("statsSourceRow")).value(0).endsWith(QStringLiteral("|2")),
                 qPrintable(shownUnder(stats, QStringLiteral("statsSourceRow")).join(u',')));
        QCOMPARE(shownUnder(stats, QStringLiteral("statsSourceRow")).size(), 1);
        bool waiting = false;
        for (const KitText* t : stats->findChildren<KitText*>()) waiting |= t->isVisible() && t->text() == QLatin1String("2 items waiting for review");
        QVERIFY(waiting);

        w.world.open(recall::summaryRoute());
        auto* left = recallTop<VozazaSummaryScreen>(w.world.window());
        QVERIFY(left && SandboxScreenWorld::waitFor([&] { return !left->loading() && left->summary().has_value(); }));
        QVERIFY2(shownUnder(left, QStringLiteral("summaryHero")).value(0).contains(QStringLiteral("2|items")),
                 qPrintable(shownUnder(left, QStringLiteral("summaryHero")).join(u',')));
        QCOMPARE(sumOf(shownUnder(left, QStringLiteral("summaryGroupCount")), QStringLiteral("(\\d+)")), 2);

        w.world.open(recall::sessionRoute());
        auto* session = recallTop<VozazaSessionScreen>(w.world.window());
        QVERIFY(session && SandboxScreenWorld::waitFor([&] { return !session->loading(); }));
        QCOMPARE(session->itemCount(), 2);
        QCOMPARE(recallFind<KitText>(session, QStringLiteral("vozazaProgressText"))->text(), QStringLiteral("1 of 2"));
        // Each wrong answer is asked once, in one mode.
        QSet<QString> asked;
        for (int i = 0; i < session->itemCount(); ++i) {
            // The text names the card on screen, the bar counts the cards finished before it.
            QCOMPARE(recallFind<KitText>(session, QStringLiteral("vozazaProgressText"))->text(), QStringLiteral("%1 of 2").arg(i + 1));
            QCOMPARE(recallFind(session, QStringLiteral("vozazaProgress"))->findChild<RecallBar*>()->filled(), i / 2.0);
            RecallModeView* view = session->modeView();
            QVERIFY(view);
            QVERIFY2(!asked.contains(view->item().mcq_display_id), qPrintable(view->item().mcq_display_id));
            asked.insert(view->item().mcq_display_id);
            answerMode(view, view->objectName().section(QLatin1Char('-'), 0, 0));
            QVERIFY(goOn(session, i));
        }
        QCOMPARE(asked.size(), 2);
    }

    // A bookmarked question's card reviewed as a recall item is a card reviewed today: the
    // flashcard home's streak tile reads the same days as the recall streak.
    void aRecallReviewStartsTheFlashcardStreak() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        recallBookmark(2);
        const Json items = recallCall("GET", QStringLiteral("/vozaza/daily?target=10"), Json())["data"]["items"];
        QVERIFY(!items.empty());
        recallCall("POST", QStringLiteral("/vozaza/review"),
                   Json{{"item_id", items[0]["_id"]}, {"rating", "good"}, {"time_spent_ms", 4000}, {"mode_used", items[0]["type"]}, {"was_correct", true}});
        const int recallStreak = recallCall("GET", QStringLiteral("/vozaza/stats"), Json())["data"].value("streak", -1);
        QVERIFY(recallStreak >= 1);
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded(); }));
        QString streak;
        for (QWidget* tile : home->findChildren<QWidget*>(QStringLiteral("statTile")))
            if (tile->accessibleName().startsWith(QLatin1String("Streak: "))) streak = recallFind<KitText>(tile, QStringLiteral("statValue"))->text();
        QCOMPARE(streak, QStringLiteral("%1d").arg(recallStreak));
        // The home card's streak chip reads the same days, bold at 11 under the caption's 12,
        // grown with the student's text size.
        w.world.open(recall::homeCardRoute());
        auto* card = recallTop<VozazaHomeCard>(w.world.window());
        QVERIFY(card && SandboxScreenWorld::waitFor([&] { return card->stats().has_value(); }));
        for (const double scale : {1.0, 1.3}) {
            theme_context::setTextScale(w.world.window(), scale);
            QTRY_VERIFY(card->findChild<KitText*>(QStringLiteral("vozazaStreakText")));
            const KitText* chip = recallFind<KitText>(card, QStringLiteral("vozazaStreakText"));
            QCOMPARE(chip->text(), QStringLiteral("%1d").arg(recallStreak));
            QCOMPARE(chip->textStyle().font.pixelSize(), int(std::lround(11 * scale)));
            QCOMPARE(chip->textStyle().font.weight(), QFont::Bold);
            QCOMPARE(chip->textStyle().color, AppTokens::warning(card));
        }
        theme_context::setTextScale(w.world.window(), 1.0);
    }

    // A library that could not be read is never drawn as an empty one with nothing due: the page
    // says so and offers Retry, which draws the library once the server answers.
    void flashcardHomeLoadFailure() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        w.world.fault(QStringLiteral("/flashcards"), "502");
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->findChild<QWidget*>(QStringLiteral("loadFailedState")) != nullptr; }));
        QVERIFY(!home->findChild<QWidget*>(QStringLiteral("flashcardsHero")));
        w.world.clearFaults();
        recallClick(recallFind(home, QStringLiteral("loadFailedRetry")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->findChild<QWidget*>(QStringLiteral("flashcardsHero")) != nullptr; }));
        QVERIFY(!home->findChild<QWidget*>(QStringLiteral("loadFailedState")));
    }

    // The refresh button keeps the page on screen: while the reads run the button spins over
    // the figures shown, and no frame is painted without the page, as the new one replaces it.
    void flashcardHomeRefreshKeepsThePage_data() {
        QTest::addColumn<bool>("cached");
        QTest::newRow("read again from the server") << false;
        QTest::newRow("answered from the minute's cache") << true;
    }
    void flashcardHomeRefreshKeepsThePage() {
        QFETCH(bool, cached);
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded() && home->findChild<QWidget*>(QStringLiteral("flashcardsHero")); }));
        QTest::qWait(50);
        // Every frame the window paints from here on is read for the page's due card.
        struct FrameWatch : QObject {
            QWidget* page = nullptr;
            int frames = 0, blank = 0;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::UpdateRequest) {
                    ++frames;
                    bool shown = false;
                    for (QWidget* hero : page->findChildren<QWidget*>(QStringLiteral("flashcardsHero"))) shown = shown || hero->isVisible();
                    if (!shown) ++blank;
                }
                return QObject::eventFilter(o, e);
            }
        } watch;
        watch.page = home;
        w.world.window()->installEventFilter(&watch);
        if (!cached) w.flashcards->invalidateCache(QStringLiteral("/flashcards/"));
        auto* refresh = recallFind<sheet_parts::CtaButton>(home, QStringLiteral("homeRefresh"));
        recallClick(refresh);
        if (!cached) {
            QVERIFY(home->refreshing());
            QVERIFY(refresh->loading());
        }
        const auto heroShown = [home] {
            for (QWidget* hero : home->findChildren<QWidget*>(QStringLiteral("flashcardsHero")))
                if (hero->isVisible()) return true;
            return false;
        };
        QVERIFY(heroShown());
        if (!cached) w.world.shot(QStringLiteral("flashcards_home_refreshing_light"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !home->refreshing(); }));
        QTest::qWait(50);
        w.world.window()->removeEventFilter(&watch);
        QVERIFY(!refresh->loading());
        QVERIFY(watch.frames > 0);
        QCOMPARE(watch.blank, 0);
    }

    void flashcardLibrary_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void flashcardLibrary() {
        QFETCH(bool, dark);
        RecallWorld w(dark);
        QVERIFY(w.world.ready());
        recallBookmark(10);  // bookmarked questions become cards, dealt over the card types
        auto* board = new DuzeriContextBoard(&w.owner);
        w.world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), board);
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded(); }));
        // Each stat tile holds its label and its figure, nothing more: no line or tooltip under
        // the streak's.
        for (QWidget* tile : home->findChildren<QWidget*>(QStringLiteral("statTile"))) {
            QCOMPARE(tile->findChildren<KitText*>().size(), 2);
            QVERIFY2(tile->toolTip().isEmpty(), qPrintable(tile->accessibleName()));
        }
        // A card written by hand starts the student's own deck.
        recallClick(recallFind(home, QStringLiteral("homeCreate")));
        CreateFlashcardScreen* create = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (create = recallTop<CreateFlashcardScreen>(w.world.window())) != nullptr; }));
        recallFind<QPlainTextEdit>(create, QStringLiteral("createFront"))->setPlainText(QStringLiteral("First-line drug for absence seizures?"));
        recallFind<QPlainTextEdit>(create, QStringLiteral("createBack"))->setPlainText(QStringLiteral("Ethosuximide"));
        recallFind<QLineEdit>(create, QStringLiteral("createDeck"))->clear();  // an emptied deck is the student's own
        recallFind<QLineEdit>(create, QStringLiteral("createTopic"))->setText(QStringLiteral("  Neurology "));
        recallClick(recallFind(create, QStringLiteral("createType_vignette")));
        QCOMPARE(create->cardType(), QStringLiteral("vignette"));
        recallClick(recallFind(create, QStringLiteral("createDifficulty_hard")));
        QCOMPARE(create->difficulty(), QStringLiteral("hard"));
        w.world.shot(QStringLiteral("flashcard_create_%1").arg(dark ? "dark" : "light"));
        recallClick(recallFind(create, QStringLiteral("createSave")));
        QVERIFY(create->saving());
        create->save();  // a second tap while saving sends nothing
        QPointer<CreateFlashcardScreen> closing(create);
        // Saved: the confirmation names the student's list and the page closes with true.
        QElapsedTimer sinceSaved;
        sinceSaved.start();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !closing || !closing->isVisible(); }));
        // The confirmation outlives the page: it stands on the window below for its 4 seconds.
        const QString saved = QStringLiteral("Saved → My cards · First-line drug for absence seizures?");
        const auto toastShown = [&] {
            for (auto* t : BottomToast::visibleToasts(w.world.window()))
                if (t->message() == saved) return true;
            return false;
        };
        QVERIFY(toastShown());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !closing; }));
        QVERIFY(toastShown());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !toastShown(); }, 6000));
        QVERIFY2(sinceSaved.elapsed() >= 3500, qPrintable(QString::number(sinceSaved.elapsed())));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            if (recallTop<FlashcardsHomeScreen>(w.world.window()) != home) return false;
            for (const FlashcardDeck& d : home->library().decks)
                if (d.label == QLatin1String("My cards")) return true;
            return false;
        }));
        {
            int own = 0;
            for (const FlashcardDeck& d : home->library().decks) {
                for (const Flashcard& c : testing_support::awaitTask(w.flashcards->deck(d.deckId)).cards) {
                    if (c.front != QLatin1String("First-line drug for absence seizures?")) continue;
                    ++own;
                    QCOMPARE(c.deckLabel, QStringLiteral("My cards"));
                    QCOMPARE(c.topic, QStringLiteral("Neurology"));
                    QCOMPARE(c.cardType, QStringLiteral("vignette"));
                }
            }
            QCOMPARE(own, 1);
        }
        // The reads above are remembered for a minute; a pull after that asks the server.
        w.flashcards->invalidateCache(QStringLiteral("/flashcards/"));
        QVERIFY(!home->library().decks.isEmpty());
        recallPull(home, QStringLiteral("homePull"));
        QCOMPARE(home->buildHandoffState()->previewText.left(13), QStringLiteral("Flashcards · "));
        QVERIFY(board->current() && board->current()->screen == QLatin1String("flashcards"));
        QVERIFY(board->current()->summary.endsWith(QStringLiteral("% mastered")));
        QVERIFY(board->current()->extras["stats"]["total"] == home->library().stats.total);
        w.world.shot(QStringLiteral("flashcards_home_%1").arg(dark ? "dark" : "light"));
        home->openDeck(home->library().decks.first());
        FlashcardsDeckScreen* deck = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (deck = recallTop<FlashcardsDeckScreen>(w.world.window())) && deck->loaded(); }));
        QVERIFY(deck->cardCount() > 0);
        w.world.shot(QStringLiteral("flashcard_deck_%1").arg(dark ? "dark" : "light"));
        recallClick(recallFind(deck, QStringLiteral("deckMode_classic")));
        FlashcardsStudyScreen* study = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (study = recallTop<FlashcardsStudyScreen>(w.world.window())) && study->loaded(); }));
        QVERIFY(study->count() > 0);
        // The tutor is told about the running session and the card on screen.
        QVERIFY(board->current());
        QCOMPARE(board->current()->screen, QStringLiteral("flashcards_study"));
        QVERIFY(board->current()->summary.endsWith(QStringLiteral(" · 1/") + QString::number(study->count())));
        QVERIFY(board->current()->extras["session"]["total"] == study->count());
        QVERIFY(board->current()->extras.contains("current_card"));
        // The student's own card by the keys: Space turns it, the vignette keeping its scenario
        // with the answer under it; Space turns it back, and again; Tab reaches the ratings and
        // Enter rates.
        auto* card = recallFind(study, QStringLiteral("studyCard"));
        QVERIFY(card);
        checkStudyFrame(qobject_cast<RecallTapCard*>(card));
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Space);
        QVERIFY(study->revealed());
        auto* turned = recallFind(study, QStringLiteral("studyCard"));
        QCOMPARE(faceText(turned, QStringLiteral("flashcardFront")), QStringLiteral("First-line drug for absence seizures?"));
        QCOMPARE(faceText(turned, QStringLiteral("flashcardBack")), QStringLiteral("Ethosuximide"));
        w.world.shot(QStringLiteral("flashcard_study_%1").arg(dark ? "dark" : "light"));
        turned->setFocus(Qt::TabFocusReason);
        QTest::keyClick(turned, Qt::Key_Space);
        QVERIFY(!study->revealed());
        QCOMPARE(faceText(recallFind(study, QStringLiteral("studyCard")), QStringLiteral("flashcardBack")), QString());
        recallFind(study, QStringLiteral("studyCard"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(recallFind(study, QStringLiteral("studyCard")), Qt::Key_Return);
        QVERIFY(study->revealed());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return recallFind(study, QStringLiteral("rateGood")) != nullptr; }));
        QWidget* good = recallFind(study, QStringLiteral("rateGood"));
        QVERIFY(good->focusPolicy() & Qt::TabFocus);
        good->setFocus(Qt::TabFocusReason);
        QTest::keyClick(good, Qt::Key_Return);
        QCOMPARE(study->index(), 1);
        QCOMPARE(study->queued(), 0);
        // The rest of the deck through each face's own way to reveal: a tap does not turn a
        // trap-buster or table card, their buttons do.
        QSet<QString> shot;
        studyRest(w.world, study, dark, shot);
        // The finished session withdraws its context: the tutor reads the deck's again.
        QVERIFY(!board->current() || board->current()->screen != QLatin1String("flashcards_study"));
        QVERIFY(study->tutorContext().extras["session"]["correct"] == study->count());
        // The library holds a card of every face.
        QSet<QString> types;
        for (const FlashcardDeck& d : home->library().decks)
            for (const Flashcard& c : testing_support::awaitTask(w.flashcards->deck(d.deckId)).cards) {
                types.insert(c.cardType);
                if (c.cardType != QLatin1String("versus")) continue;
                // A pair to tell apart agrees with itself: the answer its back names by column
                // is the one that column holds, and the question is not in either column.
                const QStringList columns = c.front.split(QStringLiteral(" vs "));
                QCOMPARE(columns.size(), 2);
                const QRegularExpressionMatch named = QRegularExpression(QStringLiteral(" ([AB])\\. (.+?)(?: — |$)")).match(c.back);
                QVERIFY2(named.hasMatch(), qPrintable(c.back));
                const int column = named.captured(1) == QLatin1String("A") ? 0 : 1;
                QVERIFY2(columns[column].trimmed() == named.captured(2).trimmed(), qPrintable(c.front + QStringLiteral(" | ") + c.back));
                for (const QString& side : columns) QVERIFY2(!side.contains(QLatin1Char('?')) && !side.endsWith(QLatin1Char(':')), qPrintable(c.front));
            }
        for (const char* t : {"classic", "trap_buster", "table_recall", "versus", "vignette", "clinical_pearl", "one_liner", "image_label"})
            QVERIFY2(types.contains(QString::fromLatin1(t)), t);
    }

    // The due cards (every face among them) studied to the end: the one-liner cross-fades as it
    // turns, the table keeps its cells on one line; both shot revealed, light and dark.
    void studyDueFaces_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void studyDueFaces() {
        QFETCH(bool, dark);
        RecallWorld w(dark);
        QVERIFY(w.world.ready());
        recallBookmark(10);
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded(); }));
        recallClick(recallFind(home, QStringLiteral("studyDue")));
        FlashcardsStudyScreen* study = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (study = recallTop<FlashcardsStudyScreen>(w.world.window())) && study->loaded(); }));
        QSet<QString> shot;
        studyRest(w.world, study, dark, shot);
        QCOMPARE(shot, (QSet<QString>{"Quick recall", "Table recall"}));
    }

    // Every face of the due flashcards (quick recall, trap buster, table recall, versus and the
    // rest) in a short desktop window, at the normal and the largest-but-one text size, light
    // and dark: each text is whole (or elided where it is made to be), before the turn and after.
    void everyFaceKeepsItsTextWhole_data() {
        testing_support::addTextSizeRows();
    }
    void everyFaceKeepsItsTextWhole() {
        QFETCH(double, scale);
        QFETCH(bool, dark);
        RecallWorld w(dark);
        QVERIFY(w.world.ready());
        theme_context::setTextScale(w.world.window(), scale);
        w.world.window()->resize(1280, 720);
        recallBookmark(10);
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded(); }));
        recallClick(recallFind(home, QStringLiteral("studyDue")));
        FlashcardsStudyScreen* study = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (study = recallTop<FlashcardsStudyScreen>(w.world.window())) && study->loaded(); }));
        const QString suffix = QStringLiteral("_%1_%2").arg(int(scale * 100)).arg(dark ? "dark" : "light");
        while (study->index() < study->count()) {
            const int at = study->index();
            auto* card = recallFind(study, QStringLiteral("studyCard"));
            QVERIFY(card);
            const QString badge = recallFind<KitText>(card, QStringLiteral("flashcardBadgeText"))->text();
            QTest::qWait(50);
            const QStringList before = testing_support::hiddenTexts(study);
            QVERIFY2(before.isEmpty(), qPrintable(badge + QStringLiteral(": ") + before.join(QStringLiteral("; "))));
            if (QWidget* pickFalse = recallFind(study, QStringLiteral("trapFalse"), 300)) recallClick(pickFalse);
            else if (QWidget* table = recallFind(study, QStringLiteral("tableReveal"), 300)) recallClick(table);
            else recallClick(card);
            if (CrossFadeCover* fade = study->findChild<CrossFadeCover*>()) fade->finish();
            QTest::qWait(50);
            w.world.shot(QStringLiteral("text_room_face_%1").arg(at) + suffix);
            const QStringList after = testing_support::hiddenTexts(study);
            QVERIFY2(after.isEmpty(), qPrintable(badge + QStringLiteral(" turned: ") + after.join(QStringLiteral("; "))));
            recallClick(recallFind(study, QStringLiteral("rateGood")));
            QCOMPARE(study->index(), at + 1);
        }
    }

    // A turn of the recall card cross-fades its two faces, both ways: the new face is built at
    // once under a picture of the old one, which fades over 220 ms as the new face comes in
    // easing out. A turn during a fade starts from the blend on screen; a card not on screen
    // turns at once.
    void flashcardModeCrossFades() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        VozazaItem item;
        item.id = QStringLiteral("vz-fade");
        item.front = QStringLiteral("Antidote for heparin?");
        item.back = QStringLiteral("Protamine");
        const RecallRate rate = [](VozazaItem, VozazaRating, qint64, bool) -> QCoro::Task<void> { co_return; };
        FlashcardMode mode(item, rate, w.vozaza);
        mode.resize(600, 520);
        mode.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mode));
        auto* card = mode.findChild<RecallTapCard*>(QStringLiteral("recallCard"));
        QVERIFY(card);
        for (const bool toAnswer : {true, false}) {
            recallClick(card);
            QCOMPARE(mode.revealed(), toAnswer);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the old face's widgets
            CrossFadeCover* fade = card->findChild<CrossFadeCover*>();
            QVERIFY(fade);
            QVERIFY(fade->running());
            QCOMPARE(fade->durationMs(), FlashcardMode::kFaceFadeMs);
            QCOMPARE(fade->durationMs(), 220);
            QCOMPARE(fade->curve().type(), QEasingCurve::OutQuad);
            QVERIFY(fade->incoming() < 1);
            QCOMPARE(fade->geometry(), card->rect());
            QCOMPARE(card->findChild<QWidget*>(QStringLiteral("recallBack")) != nullptr, toAnswer);
            QCOMPARE(card->findChild<QWidget*>(QStringLiteral("recallFront")) != nullptr, !toAnswer);
            if (toAnswer) {  // half way, both faces show (screenshots/recall/flashcard_mode_crossfade.png)
                QCoreApplication::processEvents();  // the new face's widgets are shown from the event loop
                fade->findChild<QVariantAnimation*>()->setCurrentTime(FlashcardMode::kFaceFadeMs / 2);
                QVERIFY(fade->incoming() > 0.5 && fade->incoming() < 1);  // easing out: past half at half time
                QVERIFY(testing_support::saveShot(mode.grab(), build_paths::built(QStringLiteral("screenshots/recall/flashcard_mode_crossfade.png"))));
            }
            fade->finish();
            QCOMPARE(fade->incoming(), 1.0);
            QVERIFY(!fade->isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!card->findChild<CrossFadeCover*>());
        }
        recallClick(card);
        QPointer<CrossFadeCover> first = card->findChild<CrossFadeCover*>();
        recallClick(card);
        QVERIFY(!first);
        QVERIFY(card->findChild<CrossFadeCover*>()->running());
        QVERIFY(!mode.revealed());

        FlashcardMode offScreen(item, rate, w.vozaza);
        offScreen.flip();
        QVERIFY(offScreen.revealed());
        QVERIFY(!offScreen.findChild<CrossFadeCover*>());
    }

    // An older search reply never replaces a newer query's results.
    // The save message: the front whole up to 50 characters, cut with "…" past that, and always
    // "My cards"; tags split at commas with the blanks dropped.
    void createTexts_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("message");
        QTest::newRow("short") << QStringLiteral("Ethosuximide") << QStringLiteral("Saved → My cards · Ethosuximide");
        QTest::newRow("fifty whole") << QString(50, QLatin1Char('a')) << QStringLiteral("Saved → My cards · ") + QString(50, QLatin1Char('a'));
        QTest::newRow("fifty-one cut") << QString(51, QLatin1Char('b')) << QStringLiteral("Saved → My cards · ") + QString(50, QLatin1Char('b')) + QStringLiteral("…");
        QTest::newRow("hundred twenty cut") << QString(120, QLatin1Char('c')) << QStringLiteral("Saved → My cards · ") + QString(50, QLatin1Char('c')) + QStringLiteral("…");
    }
    void createTexts() {
        QFETCH(QString, front);
        QFETCH(QString, message);
        QCOMPARE(CreateFlashcardScreen::savedMessage(front), message);
        QCOMPARE(CreateFlashcardScreen::splitTags(QStringLiteral(" a, ,b ,,")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(CreateFlashcardScreen::splitTags(QStringLiteral(" , ")).isEmpty());
        QStringList ids, labels;
        for (const FlashcardCardType& t : CreateFlashcardScreen::cardTypes()) ids << t.id, labels << t.emoji + t.label;
        QCOMPARE(ids, (QStringList{"classic", "one_liner", "trap_buster", "versus", "vignette", "clinical_pearl", "table_recall", "image_label"}));
        QCOMPARE(labels, (QStringList{"🃏Classic", "⚡One-liner", "⚠️Trap buster", "⚔️Versus", "🏥Vignette", "🌟Clinical pearl", "📊Table recall", "🖼️Image label"}));
    }

    // The form's defaults, the required sides (spaces count as empty) and a refused save that
    // keeps everything as typed.
    void createRequiredAndFailure() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        auto screen = std::make_unique<CreateFlashcardScreen>(w.flashcards);
        screen->resize(800, 600);
        screen->show();
        QCOMPARE(screen->cardType(), QStringLiteral("classic"));
        QCOMPARE(screen->difficulty(), QStringLiteral("medium"));
        QCOMPARE(recallFind<QLineEdit>(screen.get(), QStringLiteral("createDeck"))->text(), QStringLiteral("My cards"));
        QCOMPARE(recallFind<QLineEdit>(screen.get(), QStringLiteral("createTopic"))->text(), QStringLiteral("Custom"));
        // The photo banner runs on an accent gradient: its top left and bottom right differ.
        QWidget* banner = recallFind(screen.get(), QStringLiteral("createPhotoBanner"));
        const QImage drawn = banner->grab().toImage();
        // Inside the card's edge, above and below its texts and icons.
        const QColor topLeft = drawn.pixelColor(20, 8);
        const QColor bottomRight = drawn.pixelColor(drawn.width() - 21, drawn.height() - 9);
        QVERIFY2(topLeft != bottomRight, qPrintable(topLeft.name() + QLatin1Char(' ') + bottomRight.name()));
        auto* front = recallFind<QPlainTextEdit>(screen.get(), QStringLiteral("createFront"));
        auto* back = recallFind<QPlainTextEdit>(screen.get(), QStringLiteral("createBack"));
        // The focused field's accent outline is 1.4 wide: its outer pixel is the accent, the one
        // inside it only partly.
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        front->setFocus();
        QVERIFY(front->hasFocus());
        const QImage outlined = front->parentWidget()->grab().toImage();
        const QColor accent = AppTokens::accent(screen.get());
        const int middle = outlined.height() / 2;
        QCOMPARE(outlined.pixelColor(0, middle).rgb(), accent.rgb());
        QVERIFY2(outlined.pixelColor(1, middle).rgb() != accent.rgb(), qPrintable(outlined.pixelColor(1, middle).name()));
        front->setPlainText(QStringLiteral("   "));
        back->setPlainText(QStringLiteral("Answer"));
        screen->save();
        QCOMPARE(screen->message(), QStringLiteral("Front and back are required."));
        QVERIFY(!screen->saving());
        front->setPlainText(QStringLiteral("Question"));
        back->setPlainText(QStringLiteral(" \n "));
        screen->save();
        QCOMPARE(screen->message(), QStringLiteral("Front and back are required."));
        back->setPlainText(QStringLiteral("Answer"));
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        Preferences::instance().remove(QStringLiteral("token"));
        screen->save();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->saving(); }));
        Preferences::instance().setString(QStringLiteral("token"), token);
        QCOMPARE(screen->message(), QStringLiteral("Save failed — try again."));
        QVERIFY(screen->isVisible());
        QCOMPARE(front->toPlainText(), QStringLiteral("Question"));
        QCOMPARE(recallFind<sheet_parts::CtaButton>(screen.get(), QStringLiteral("createSave"))->label(), QStringLiteral("Save"));
    }

    // The analytics figures: every family label, both sides of the colour bands and the bar's
    // floor and ceiling.
    void analyticsRules_data() {
        QTest::addColumn<int>("reviews");
        QTest::addColumn<int>("peak");
        QTest::addColumn<int>("height");
        QTest::newRow("none on a quiet month") << 0 << 0 << 2;
        QTest::newRow("none") << 0 << 10 << 2;
        QTest::newRow("one of many floors at 2") << 1 << 1000 << 2;
        QTest::newRow("half") << 5 << 10 << 44;
        QTest::newRow("peak") << 10 << 10 << 88;
        QTest::newRow("past the peak") << 12 << 10 << 88;
    }
    void analyticsRules() {
        QFETCH(int, reviews);
        QFETCH(int, peak);
        QFETCH(int, height);
        QCOMPARE(FlashcardsAnalyticsScreen::barHeight(reviews, peak), height);
        const QList<QPair<QString, QString>> labels{{"mcq", "MCQ Bank"}, {"mock", "Mock Series"}, {"notes", "Notes"}, {"video", "Video"},
                                                    {"error", "Error Book"}, {"ml", "AI Picks"}, {"custom", "Custom"}, {"other", "Misc"},
                                                    {"podcast", "podcast"}};
        for (const auto& [key, label] : labels) QCOMPARE(FlashcardsAnalyticsScreen::familyLabel(key), label);
        QObject context;
        QCOMPARE(FlashcardsAnalyticsScreen::accuracyColor(100, &context), AppTokens::success(&context));
        QCOMPARE(FlashcardsAnalyticsScreen::accuracyColor(80, &context), AppTokens::success(&context));
        QCOMPARE(FlashcardsAnalyticsScreen::accuracyColor(79, &context), AppTokens::warning(&context));
        QCOMPARE(FlashcardsAnalyticsScreen::accuracyColor(50, &context), AppTokens::warning(&context));
        QCOMPARE(FlashcardsAnalyticsScreen::accuracyColor(49, &context), AppTokens::danger(&context));
    }

    // Before any review the month reads "No reviews in the last 30 days."; after one, 30 bars,
    // today's with its tooltip; families come with their labels and shares.
    void analyticsScreen() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        recallBookmark(3);
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded(); }));
        recallClick(recallFind(home, QStringLiteral("homeAnalytics")));
        FlashcardsAnalyticsScreen* screen = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (screen = recallTop<FlashcardsAnalyticsScreen>(w.world.window())) && screen->loaded(); }));
        QVERIFY(recallFind(screen, QStringLiteral("analyticsNoTrend")));
        QVERIFY(!screen->findChildren<QWidget*>(QStringLiteral("analyticsFamily")).isEmpty());
        const auto shares = screen->findChildren<KitText*>(QStringLiteral("analyticsShare"));
        QVERIFY(!shares.isEmpty());
        QCOMPARE(shares.first()->text(), QStringLiteral("0%"));
        screen->back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return recallTop<FlashcardsHomeScreen>(w.world.window()) == home; }));
        const QList<Flashcard> due = testing_support::awaitTask(w.flashcards->due(5));
        QVERIFY(!due.isEmpty());
        QVERIFY(testing_support::awaitTask(w.flashcards->review(due.first().cardId, QStringLiteral("classic"), QStringLiteral("good"), 900)));
        w.flashcards->invalidateCache(QStringLiteral("/flashcards/"));
        recallClick(recallFind(home, QStringLiteral("homeAnalytics")));
        FlashcardsAnalyticsScreen* again = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (again = recallTop<FlashcardsAnalyticsScreen>(w.world.window())) && again != screen && again->loaded(); }));
        QVERIFY(!again->findChild<QWidget*>(QStringLiteral("analyticsNoTrend")));
        const auto bars = again->findChildren<QWidget*>(QStringLiteral("trendBar"));
        QCOMPARE(bars.size(), 30);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return bars.last()->height() == FlashcardsAnalyticsScreen::kChartHigh; }));
        QCOMPARE(bars.first()->height(), 2);
        QVERIFY2(bars.last()->toolTip().endsWith(QStringLiteral(" · 1 reviews · 100% correct")), qPrintable(bars.last()->toolTip()));
        w.world.shot(QStringLiteral("flashcard_analytics_light"));
        QTest::keyClick(again, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return recallTop<FlashcardsHomeScreen>(w.world.window()) == home; }));
    }

    // Search: the hint lines of an empty field and of a query with nothing found, spaces that
    // send nothing, and a found card opened alone in the study page; Escape comes back.
    void searchOpensCard() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        recallBookmark(3);
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded(); }));
        recallClick(recallFind(home, QStringLiteral("homeSearch")));
        FlashcardsSearchScreen* screen = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (screen = recallTop<FlashcardsSearchScreen>(w.world.window())) != nullptr; }));
        QCOMPARE(screen->emptyText(), QStringLiteral("Type to search the full corpus."));
        auto* field = recallFind<QLineEdit>(screen, QStringLiteral("searchField"));
        QCOMPARE(field->accessibleName(), QStringLiteral("Search facts, topics, mnemonics…"));
        field->setText(QStringLiteral("   "));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->shownQuery() == QLatin1String("   "); }));
        QVERIFY(!screen->searching());
        QCOMPARE(screen->emptyText(), QStringLiteral("No matches."));
        field->clear();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->shownQuery().isEmpty(); }));
        QCOMPARE(screen->emptyText(), QStringLiteral("Type to search the full corpus."));
        field->setText(QStringLiteral("zzqxj"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->shownQuery() == QLatin1String("zzqxj") && !screen->searching(); }));
        QCOMPARE(screen->emptyText(), QStringLiteral("No matches."));
        field->setText(QStringLiteral("the"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->shownQuery() == QLatin1String("the") && !screen->results().isEmpty(); }));
        QVERIFY(screen->emptyText().isEmpty());
        const Flashcard first = screen->results().first();
        QCOMPARE(recallFind<KitText>(screen, QStringLiteral("searchTypeText"))->text(), first.cardType.toUpper());
        w.world.shot(QStringLiteral("flashcard_search_light"));
        recallClick(recallFind(screen, QStringLiteral("searchResult")));
        FlashcardsStudyScreen* study = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (study = recallTop<FlashcardsStudyScreen>(w.world.window())) != nullptr; }));
        QCOMPARE(study->count(), 1);
        QCOMPARE(study->cards().first().cardId, first.cardId);
        QCOMPARE(study->mode(), QStringLiteral("classic"));
        QCOMPARE(study->deckId(), first.deckId);
        QTest::keyClick(study, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return recallTop<FlashcardsSearchScreen>(w.world.window()) == screen; }));
    }

    // The deck page: its counts, a mode with no cards of its kind, the boost and its failure;
    // then a pass: reveal and turn back, one rating of each kind, the tally, and the counts moved.
    void deckAndStudyPass() {
        QStringList titles, wires;
        for (const FlashcardStudyMode& m : FlashcardsDeckScreen::studyModes()) titles << m.title + QLatin1Char('|') + m.subtitle, wires << m.wire;
        QCOMPARE(wires, (QStringList{"classic", "rapid_fire", "traps", "vignettes", "wrong", "new", "shuffle"}));
        QCOMPARE(titles, (QStringList{"Classic Flip|Tap to reveal · 4-button rating", "Rapid Fire|One-liners + fill-blanks only",
                                      "Trap Busters|Common-wrong-answer cards", "Clinical Vignettes|Application-level scenarios",
                                      "Wrong Only|Re-study what you got wrong", "New Only|Cards you haven't seen yet", "Shuffle All|Random order, all types"}));
        QCOMPARE(FlashcardsDeckScreen::noCardsMessage(QStringLiteral("rapid_fire")), QStringLiteral("No cards available for \"rapid_fire\" mode in this deck."));

        // A student whose cards are the three questions bookmarked here alone.
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(QStringLiteral("9811177103")));
        recallBookmark(3);
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded() && !home->library().decks.isEmpty(); }));
        FlashcardDeck chosen = home->library().decks.first();
        for (const FlashcardDeck& d : home->library().decks)
            if (d.total > chosen.total) chosen = d;
        home->openDeck(chosen);
        FlashcardsDeckScreen* deck = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (deck = recallTop<FlashcardsDeckScreen>(w.world.window())) && deck->loaded(); }));
        const int n = deck->cardCount();
        QVERIFY(n > 0 && n <= 3);  // three questions dealt in turn: classic, trap-buster, table
        QCOMPARE(recallFind<KitText>(deck, QStringLiteral("deckTotal"))->text(), QString::number(n) + QStringLiteral(" cards"));  // one card too
        QCOMPARE(deck->countsLine(), QStringLiteral("✅ 0 Mastered  ·  📖 0 Learning  ·  🆕 %1 New").arg(n));
        recallClick(recallFind(deck, QStringLiteral("deckMode_vignettes")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !deck->message().isEmpty(); }));
        QCOMPARE(deck->message(), FlashcardsDeckScreen::noCardsMessage(QStringLiteral("vignettes")));
        QCOMPARE(recallTop<FlashcardsDeckScreen>(w.world.window()), deck);
        recallClick(recallFind(deck, QStringLiteral("deckToVozaza")));
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return deck->message() == QStringLiteral("Boosted in Vozaza — will surface in next Daily."); }), qPrintable(deck->message()));
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        Preferences::instance().remove(QStringLiteral("token"));
        deck->sendDeck();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return deck->message() == QLatin1String("Boost failed."); }));
        Preferences::instance().setString(QStringLiteral("token"), token);

        recallClick(recallFind(deck, QStringLiteral("deckMode_classic")));
        FlashcardsStudyScreen* study = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (study = recallTop<FlashcardsStudyScreen>(w.world.window())) != nullptr; }));
        QCOMPARE(study->count(), n);
        QCOMPARE(study->mode(), QStringLiteral("classic"));
        QCOMPARE(recallFind<KitText>(study, QStringLiteral("studyPosition"))->text(), QStringLiteral("1 / %1").arg(n));
        // The first card is a classic one: it turns back on a tap and the ratings go.
        recallClick(recallFind(study, QStringLiteral("studyReveal")));
        QVERIFY(study->revealed());
        QVERIFY(recallFind(study, QStringLiteral("rateAgain")));
        recallClick(recallFind(study, QStringLiteral("studyCard")));
        QVERIFY(!study->revealed());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return study->findChild<QWidget*>(QStringLiteral("rateAgain")) == nullptr; }));
        const QStringList plan{QStringLiteral("Again"), QStringLiteral("Easy"), QStringLiteral("Good")};
        for (int i = 0; i < n; ++i) {
            recallClick(recallFind(study, QStringLiteral("studyReveal")));
            QVERIFY(study->revealed());
            recallClick(recallFind(study, QStringLiteral("rate") + plan[i]));
            QCOMPARE(study->index(), i + 1);
        }
        const int nailed = n - 1;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return recallFind(study, QStringLiteral("studyTally"), 300) != nullptr; }));
        QCOMPARE(recallFind<KitText>(study, QStringLiteral("studyTally"))->text(),
                 QStringLiteral("✅ %1 nailed · 🤔 0 hard · ❌ 1 missed").arg(nailed));
        QCOMPARE(recallFind<KitText>(study, QStringLiteral("studyDone"))->text(), QString::number(n) + QStringLiteral(" cards reviewed"));
        QCOMPARE(recallFind<KitText>(study, QStringLiteral("pageTitle"))->text(), QStringLiteral("Session complete"));
        w.world.shot(QStringLiteral("flashcard_study_summary_light"));
        recallClick(recallFind(study, QStringLiteral("studyDoneButton")));
        // Back on the deck, which reads its cards again: every card has been seen now, and the
        // one rated "Easy" waits a week, which is mastered.
        const int mastered = n >= 2 ? 1 : 0;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            return recallTop<FlashcardsDeckScreen>(w.world.window()) == deck && deck->loaded() &&
                   deck->countsLine() == QStringLiteral("✅ %1 Mastered  ·  📖 %2 Learning  ·  🆕 0 New").arg(mastered).arg(n - mastered);
        }));
        // Back on the library, which shows the ratings without its refresh button.
        QCOMPARE(home->library().stats.learning, 0);
        deck->back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return recallTop<FlashcardsHomeScreen>(w.world.window()) == home; }));
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return home->loaded() && home->library().stats.learning == n - mastered; }),
                 qPrintable(QString::number(home->library().stats.learning)));
    }

    // A pass started by the keys from a study mode gives them back to that mode when it ends, by
    // "Back to deck" or midway by a back key, though the deck reads its cards again meanwhile;
    // and once no control of the window holds the keys, the desktop's back keys still go back
    // (Alt+Left leaves the deck, Escape then leaves the library) without a click first.
    void aPassGivesTheKeysBackToItsMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("leave");  // 0: the pass to its end and "Back to deck"; else the key that leaves it midway
        QTest::newRow("classic, to its end") << "classic" << 0;
        QTest::newRow("traps, to its end") << "traps" << 0;
        QTest::newRow("traps, left by Escape") << "traps" << int(Qt::Key_Escape);
        QTest::newRow("classic, left by Alt+Left") << "classic" << int(Qt::Key_Left);
    }
    void aPassGivesTheKeysBackToItsMode() {
        QFETCH(QString, mode);
        QFETCH(int, leave);
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(QStringLiteral("9811177161")));
        recallBookmark(2);
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded() && !home->library().decks.isEmpty(); }));
        home->openDeck(home->library().decks.first());
        FlashcardsDeckScreen* deck = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (deck = recallTop<FlashcardsDeckScreen>(w.world.window())) && deck->loaded(); }));
        const QString tile = QStringLiteral("deckMode_") + mode;
        const auto keysOn = [&w] { return QApplication::focusWidget() ? QApplication::focusWidget() : w.world.window(); };
        pressByKeys(recallFind(deck, tile));
        FlashcardsStudyScreen* study = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (study = recallTop<FlashcardsStudyScreen>(w.world.window())) && study->count() > 0; }));
        if (leave) {
            pressByKeys(recallFind(study, QStringLiteral("studyReveal")));
            QTest::keyClick(keysOn(), Qt::Key(leave), leave == Qt::Key_Left ? Qt::AltModifier : Qt::NoModifier);
        } else {
            for (int i = 0; i < study->count(); ++i) {
                pressByKeys(recallFind(study, QStringLiteral("studyReveal")));
                pressByKeys(recallFind(study, QStringLiteral("rateGood")));
            }
            // The keys that rated the last card land on the summary's "Back to deck".
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return keysOn()->objectName() == QLatin1String("studyDoneButton"); }, 3000), qPrintable(nameOf(keysOn())));
            // An Enter at once would be the rating's echo, which the summary does not take.
            QTest::qWait(RatedInputEcho::kEchoMs + 100);
            QTest::keyClick(keysOn(), Qt::Key_Return);
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return recallTop<FlashcardsDeckScreen>(w.world.window()) == deck && deck->loaded(); }));
        // The reload has landed; the keys are on the mode's tile of the new drawing.
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return keysOn()->objectName() == tile; }, 3000), qPrintable(nameOf(keysOn())));
        QTest::qWait(200);
        QCOMPARE(keysOn()->objectName(), tile);

        // The keys nowhere on the window, as after a control that had them went away.
        keysOn()->clearFocus();
        QVERIFY(!w.world.window()->focusWidget());
        QTest::keyClick(w.world.window(), Qt::Key_Left, Qt::AltModifier);
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return recallTop<FlashcardsHomeScreen>(w.world.window()) == home; }, 3000), qPrintable(nameOf(keysOn())));
        QTest::qWait(200);
        if (QApplication::focusWidget()) QApplication::focusWidget()->clearFocus();
        QTest::keyClick(w.world.window(), Qt::Key_Escape);
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return recallTop<FlashcardsHomeScreen>(w.world.window()) != home; }, 3000), qPrintable(nameOf(keysOn())));
    }

    // A study pass takes the keys as it opens, as the daily session does: Space, the first key
    // pressed, turns the first card whether the mode was started by the keys or by a click.
    void aStudyPassTakesTheKeysOnEntry_data() {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("started by Enter") << true;
        QTest::newRow("started by a click") << false;
    }
    void aStudyPassTakesTheKeysOnEntry() {
        QFETCH(bool, byKeys);
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(byKeys ? QStringLiteral("9811177171") : QStringLiteral("9811177172")));
        recallBookmark(2);
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded() && !home->library().decks.isEmpty(); }));
        home->openDeck(home->library().decks.first());
        FlashcardsDeckScreen* deck = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (deck = recallTop<FlashcardsDeckScreen>(w.world.window())) && deck->loaded(); }));
        if (byKeys) pressByKeys(recallFind(deck, QStringLiteral("deckMode_classic")));
        else recallClick(recallFind(deck, QStringLiteral("deckMode_classic")));
        FlashcardsStudyScreen* study = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (study = recallTop<FlashcardsStudyScreen>(w.world.window())) && study->loaded() && study->count() > 0; }));
        QTest::qWait(300);  // the page's rise, and whatever it hands the keys to meanwhile
        QWidget* keys = QApplication::focusWidget();
        QVERIFY2(keys && study->isAncestorOf(keys), qPrintable(nameOf(keys)));
        QTest::keyClick(keys, Qt::Key_Space);
        QVERIFY2(study->revealed(), qPrintable(nameOf(keys)));
        QVERIFY(study->isVisible());
    }

    // The library comes back where the student left it after a deck opened from far down it,
    // by the keys and left by Alt+Left with nothing rated: the page reads nothing again and its
    // column is the one it left.
    void theLibraryKeepsItsPlaceAfterADeck() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        w.world.window()->resize(1000, 420);
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded() && !home->library().decks.isEmpty(); }));
        const auto column = [home]() -> QScrollArea* {
            for (auto* area : home->findChildren<QScrollArea*>())
                if (area->isVisible() && area->verticalScrollBar()->maximum() > 0) return area;
            return nullptr;
        };
        QScrollArea* before = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (before = column()) != nullptr; }));
        QWidget* lastDeck = nullptr;
        for (auto* row : home->findChildren<QWidget*>(QStringLiteral("deckRow")))
            if (row->isVisible()) lastDeck = row;
        QVERIFY(lastDeck);
        pressByKeys(lastDeck);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return recallTop<FlashcardsDeckScreen>(w.world.window()) != nullptr; }));
        const int place = before->verticalScrollBar()->value();
        QVERIFY2(place > 0, "the last deck was reached without scrolling");
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.world.window(), Qt::Key_Left, Qt::AltModifier);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return recallTop<FlashcardsHomeScreen>(w.world.window()) == home; }));
        QTest::qWait(800);
        QVERIFY(!home->refreshing());
        QCOMPARE(column(), before);
        QCOMPARE(column()->verticalScrollBar()->value(), place);
    }

    // A page opened from the library that closes without a card saved or rated leaves the page
    // as it was: card creation left by Back, by Escape or closed with false, search, analytics.
    void pagesClosedWithNothingNewLeaveTheLibrary_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("how");
        QTest::newRow("create, Back") << QStringLiteral("homeCreate") << QStringLiteral("back");
        QTest::newRow("create, Escape") << QStringLiteral("homeCreate") << QStringLiteral("escape");
        QTest::newRow("create, false") << QStringLiteral("homeCreate") << QStringLiteral("false");
        QTest::newRow("search") << QStringLiteral("homeSearch") << QStringLiteral("back");
        QTest::newRow("analytics") << QStringLiteral("homeAnalytics") << QStringLiteral("escape");
    }
    void pagesClosedWithNothingNewLeaveTheLibrary() {
        QFETCH(QString, button);
        QFETCH(QString, how);
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded(); }));
        QPointer<QWidget> page = recallFind(home, QStringLiteral("homePull"));
        QVERIFY(page);
        recallClick(recallFind(home, button));
        RecallPage* opened = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (opened = recallTop<RecallPage>(w.world.window())) && opened != home; }));
        QTest::qWait(300);
        if (how == QLatin1String("back")) opened->back();
        else if (how == QLatin1String("escape")) QTest::keyClick(opened, Qt::Key_Escape);
        else QVERIFY(Navigator::of(opened) && Navigator::of(opened)->pop(false));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return recallTop<FlashcardsHomeScreen>(w.world.window()) == home; }));
        QTest::qWait(800);
        QVERIFY(!home->refreshing());
        QVERIFY2(page && page->isVisible(), "the library was read and drawn again");
    }

    // The due cards by the keys: Tab reaches "Reveal answer" and Space presses it, Tab reaches a
    // rating and Enter or Space presses it; a card keeps its width as it turns. A card rated
    // "Again" is due again at once: the pass still goes over its own list to the summary, and the
    // home's due card offers that card on its next load.
    void dueStudyByKeysAndAgainComesBack_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("phone");
        QTest::newRow("light") << false << QStringLiteral("9811177105");
        QTest::newRow("dark") << true << QStringLiteral("9811177106");
    }
    void dueStudyByKeysAndAgainComesBack() {
        QFETCH(bool, dark);
        QFETCH(QString, phone);
        RecallWorld w(dark);
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(phone));
        recallBookmark(3);  // three cards, all due today
        w.world.open(recall::flashcardsHomeRoute());
        auto* home = recallTop<FlashcardsHomeScreen>(w.world.window());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded(); }));
        QCOMPARE(recallFind<KitText>(home, QStringLiteral("flashcardsDue"))->text(), QStringLiteral("3 cards due for review"));
        // The due card reads in either theme: its lines stand out from its accent fill.
        for (const char* line : {"flashcardsDue", "flashcardsDueLine"}) {
            const QColor ink = recallFind<KitText>(home, QLatin1String(line))->textStyle().color;
            const double ratio = AppTokens::contrast(ink, AppTokens::accent(home));
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 is %4:1").arg(QLatin1String(line), ink.name(), AppTokens::accent(home).name()).arg(ratio)));
        }
        // A desktop window, whose cap (1100) is not the one of a page not yet in a window.
        w.world.window()->resize(1280, 800);
        recallClick(recallFind(home, QStringLiteral("studyDue")));
        FlashcardsStudyScreen* study = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (study = recallTop<FlashcardsStudyScreen>(w.world.window())) && study->loaded(); }));
        QCOMPARE(study->count(), 3);
        const QString forgotten = study->cards().first().cardId;
        const QStringList keys{QStringLiteral("Return"), QStringLiteral("Space"), QStringLiteral("Return")};
        int width = -1;
        for (int i = 0; i < study->count(); ++i) {
            QWidget* front = recallFind(study, QStringLiteral("studyCard"));
            QVERIFY(front);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(front); }));
            // Every card, either face, stands in the same column.
            if (width < 0) width = front->width();
            QCOMPARE(front->width(), width);
            auto* reveal = recallFind(study, QStringLiteral("studyReveal"));
            QVERIFY(reveal);
            reveal->setFocus(Qt::TabFocusReason);
            QTest::keyClick(reveal, Qt::Key_Space);
            QVERIFY(study->revealed());
            QPointer<QWidget> back = recallFind(study, QStringLiteral("studyCard"));
            QVERIFY(back);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return back && SandboxScreenWorld::laidOut(back); }));
            QCOMPARE(back->width(), width);
            if (i == 0) w.world.shot(QStringLiteral("flashcard_study_keys_%1").arg(dark ? "dark" : "light"));
            QWidget* rating = recallFind(study, i == 0 ? QStringLiteral("rateAgain") : QStringLiteral("rateGood"));
            QVERIFY(rating);
            rating->setFocus(Qt::TabFocusReason);
            QTest::keyClick(rating, keys[i] == QLatin1String("Space") ? Qt::Key_Space : Qt::Key_Return);
            QCOMPARE(study->index(), i + 1);
        }
        // One pass over the list given: the card rated "Again" does not come back into it.
        QCOMPARE(study->count(), 3);
        QVERIFY(recallFind(study, QStringLiteral("studyTally")));
        QCOMPARE(recallFind<KitText>(study, QStringLiteral("studyTally"))->text(), QStringLiteral("✅ 2 nailed · 🤔 0 hard · ❌ 1 missed"));
        recallClick(recallFind(study, QStringLiteral("studyDoneButton")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return recallTop<FlashcardsHomeScreen>(w.world.window()) == home; }));
        // The home reads the due cards again: the forgotten one is due.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* title = recallFind<KitText>(home, QStringLiteral("flashcardsDue"), 200);
            return home->loaded() && title && title->text() == QStringLiteral("1 cards due for review");
        }));
        recallClick(recallFind(home, QStringLiteral("studyDue")));
        FlashcardsStudyScreen* again = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (again = recallTop<FlashcardsStudyScreen>(w.world.window())) && again->loaded() && again->index() == 0; }));
        QCOMPARE(again->count(), 1);
        QCOMPARE(again->cards().first().cardId, forgotten);
    }

    // The home's figures: the due title for none, one (still "cards") and more, the estimate's rounding and
    // every family's icon.
    void homeFigures_data() {
        QTest::addColumn<int>("due");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("minutes");
        QTest::newRow("none") << 0 << QStringLiteral("Nothing due — great work!") << 0;
        QTest::newRow("one keeps the plural") << 1 << QStringLiteral("1 cards due for review") << 0;
        QTest::newRow("six, half rounds up") << 6 << QStringLiteral("6 cards due for review") << 3;
        QTest::newRow("eleven") << 11 << QStringLiteral("11 cards due for review") << 5;
    }
    void homeFigures() {
        QFETCH(int, due);
        QFETCH(QString, title);
        QFETCH(int, minutes);
        QCOMPARE(FlashcardsHomeScreen::dueTitle(due), title);
        QCOMPARE(FlashcardsHomeScreen::estimateMinutes(due), minutes);
        const QList<QPair<QString, QString>> icons{{"mcq", "forum"},         {"mock", "assignment"}, {"notes", "menu_book"}, {"video", "play_circle"},
                                                   {"error", "error"},       {"ml", "psychology"},   {"custom", "edit_note"}, {"podcast", "style"},
                                                   {"", "style"}};
        for (const auto& [family, icon] : icons) QCOMPARE(FlashcardsHomeScreen::familyIcon(family), icon);
    }

    // With nothing due the line reads the streak's days after the number, one day alike.
    void homeRestLine_data() {
        QTest::addColumn<qint64>("streak");
        QTest::addColumn<QString>("line");
        QTest::newRow("no streak") << qint64(0) << QStringLiteral("2 mastered · streak 0 days 🔥");
        QTest::newRow("one day") << qint64(1) << QStringLiteral("2 mastered · streak 1 days 🔥");
        QTest::newRow("a week") << qint64(7) << QStringLiteral("2 mastered · streak 7 days 🔥");
    }
    void homeRestLine() {
        QFETCH(qint64, streak);
        QFETCH(QString, line);
        QCOMPARE(FlashcardsHomeScreen::restLine(2, streak), line);
    }

    // A card mode's line on the statistics screen counts its taps, "taps" for one as well.
    void statsModeLine_data() {
        QTest::addColumn<qint64>("taps");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << qint64(0) << QStringLiteral("0 taps · 80% correct");
        QTest::newRow("one") << qint64(1) << QStringLiteral("1 taps · 80% correct");
        QTest::newRow("many") << qint64(25) << QStringLiteral("25 taps · 80% correct");
    }
    void statsModeLine() {
        QFETCH(qint64, taps);
        QFETCH(QString, line);
        QCOMPARE(VozazaStatsScreen::modeLine(taps, 80), line);
    }

    // Unreachable server (no token): the empty page with no message; the stat tiles stand two by
    // two below 400 and four in a row from there.
    void homeEmptyAndNarrow() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        Preferences::instance().remove(QStringLiteral("token"));
        auto home = std::make_unique<FlashcardsHomeScreen>(w.flashcards);
        home->resize(800, 600);
        home->show();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded(); }));
        Preferences::instance().setString(QStringLiteral("token"), token);
        QCOMPARE(recallFind<KitText>(home.get(), QStringLiteral("flashcardsDue"))->text(), QStringLiteral("Nothing due — great work!"));
        QCOMPARE(recallFind<KitText>(home.get(), QStringLiteral("flashcardsDueLine"))->text(), QStringLiteral("0 mastered · streak 0 days 🔥"));
        QVERIFY(!home->findChild<QWidget*>(QStringLiteral("studyDue")));
        QStringList values;
        for (KitText* v : home->findChildren<KitText*>(QStringLiteral("statValue"))) values << v->text();
        QCOMPARE(values, (QStringList{"0", "0", "0", "0d"}));
        QVERIFY(recallFind(home.get(), QStringLiteral("smartHint")));
        QCOMPARE(recallFind<KitText>(home.get(), QStringLiteral("allHeaderSub"))->text(), QStringLiteral("0 decks by topic + source"));
        QVERIFY(home->findChildren<QWidget*>(QStringLiteral("deckRow")).isEmpty());
        const auto rowsOfTiles = [](QWidget* page) {
            QSet<int> ys;
            for (QWidget* t : page->findChildren<QWidget*>(QStringLiteral("statTile")))
                if (t->isVisible()) ys.insert(t->mapTo(page, QPoint()).y());
            return int(ys.size());
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return rowsOfTiles(home.get()) == 1; }));
        for (auto [width, rows] : {std::pair{431, 2}, std::pair{432, 1}}) {  // the strip 399 and 400 wide, inside sides of 16
            Preferences::instance().remove(QStringLiteral("token"));
            auto narrow = std::make_unique<FlashcardsHomeScreen>(w.flashcards);
            narrow->resize(width, 600);
            narrow->show();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return narrow->loaded(); }));
            Preferences::instance().setString(QStringLiteral("token"), token);
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return rowsOfTiles(narrow.get()) == rows; }), qPrintable(QString::number(width)));
            // The page stands 16 in from either side.
            QWidget* due = recallFind(narrow.get(), QStringLiteral("flashcardsHero"));
            QCOMPARE(due->mapTo(narrow.get(), QPoint()).x(), 16);
            QCOMPARE(width - (due->mapTo(narrow.get(), QPoint()).x() + due->width()), 16);
        }
    }

    // The home in its own shape: placeholders of the due card, four tiles, two rows of smart
    // decks and four deck rows while it loads; then a white "Review Now" on the due card, stat
    // tiles that name their figure, and smart deck tiles two a row.
    void homeShape() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        recallBookmark(10);
        {
            // A first review: the smart decks are built from the student's history.
            const FlashcardLibrary library = testing_support::awaitTask(w.flashcards->library());
            QVERIFY(!library.decks.isEmpty());
            const QList<Flashcard> cards = testing_support::awaitTask(w.flashcards->deck(library.decks.first().deckId)).cards;
            QVERIFY(!cards.isEmpty());
            QVERIFY(testing_support::awaitTask(w.flashcards->review(cards.first().cardId, QStringLiteral("classic"), QStringLiteral("again"), 1200)));
        }
        auto home = std::make_unique<FlashcardsHomeScreen>(w.flashcards);
        home->resize(1000, 760);
        home->show();
        if (!home->loaded()) {
            auto* skeleton = home->findChild<QWidget*>(QStringLiteral("homeSkeleton"));
            QVERIFY(skeleton);
            QCOMPARE(skeleton->findChildren<SkeletonBlock*>().size(), 1 + 4 + 4 + 4);
            QCOMPARE(skeleton->findChildren<SkeletonLine*>().size(), 1 + 4 + 4 + 4 + 2);
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->loaded(); }));
        QVERIFY(!home->findChild<QWidget*>(QStringLiteral("homeSkeleton")) || !home->findChild<QWidget*>(QStringLiteral("homeSkeleton"))->isVisible());
        auto* review = recallFind<sheet_parts::CtaButton>(home.get(), QStringLiteral("studyDue"));
        QVERIFY(review);
        QCOMPARE(review->label(), QStringLiteral("Review Now"));
        QCOMPARE(review->kind(), sheet_parts::CtaButton::Kind::onColour);
        QStringList names;
        for (QWidget* t : home->findChildren<QWidget*>(QStringLiteral("statTile"))) names << t->accessibleName().section(QLatin1Char(':'), 0, 0);
        QCOMPARE(names, (QStringList{"Mastered", "Learning", "New", "Streak"}));
        QVERIFY(home->findChildren<QWidget*>(QStringLiteral("smartDeck")).size() >= 2);
        // Two tiles a row at every width, each half the window less 40 or, where that would not
        // leave two of them and their gap of 8 in the column, half the column less the gap: on a
        // desktop window the tiles never stand one a row at half the window's width.
        for (const int wide : {1000, 700, 1280, 3840}) {
            home->resize(wide, 760);
            const auto twoARow = [&] {
                const QList<QWidget*> now = home->findChildren<QWidget*>(QStringLiteral("smartDeck"));
                if (now.size() < 2) return false;
                QWidget* grid = now.first()->parentWidget();
                const QRect first = now[0]->geometry(), second = now[1]->geometry();
                return first.top() == second.top() && second.left() - first.right() - 1 == 8 && second.right() < grid->width() &&
                       first.width() <= (wide - 40) / 2 && first.width() * 2 + 8 >= grid->width() - 2 &&
                       first.height() >= now.first()->heightForWidth(first.width());
            };
            QVERIFY2(SandboxScreenWorld::waitFor(twoARow), qPrintable(QStringLiteral("at %1 wide").arg(wide)));
        }
    }

    // The search waits for the typing to pause 280 ms: "hea" then "heart" within that asks once,
    // for "heart".
    void searchWaitsForThePause() {
        VirtualClock clock;
        Clock::setSource(&clock);
        auto screen = std::make_unique<FlashcardsSearchScreen>(nullptr);
        screen->show();
        QLineEdit* field = recallFind<QLineEdit>(screen.get(), QStringLiteral("searchField"));
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("hea"));
        clock.advance(200);
        QTest::keyClicks(field, QStringLiteral("rt"));
        clock.advance(279);
        const QString early = screen->shownQuery();
        clock.advance(1);
        const QString late = screen->shownQuery();
        Clock::setSource(nullptr);
        QVERIFY2(early.isEmpty(), qPrintable(early));
        QCOMPARE(late, QStringLiteral("heart"));
    }

    void searchNewestWins() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        auto screen = std::make_unique<FlashcardsSearchScreen>(w.flashcards);
        screen->show();
        screen->search(QStringLiteral("a"));
        screen->search(QStringLiteral("the"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->shownQuery() == QLatin1String("the"); }));
        QTest::qWait(300);
        QCOMPARE(screen->shownQuery(), QStringLiteral("the"));
    }

    // What the photo screen sends and shows without a server: the picture's type by its ending
    // (any case), the message for each refusal, and how a drafted card is read.
    void photoRules_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mime");
        QTest::newRow("png") << "a/notes.png" << "image/png";
        QTest::newRow("PNG") << "a/NOTES.PNG" << "image/png";
        QTest::newRow("jpg") << "a/notes.jpg" << "image/jpeg";
        QTest::newRow("jpeg") << "a/notes.jpeg" << "image/jpeg";
        QTest::newRow("heic") << "a/notes.heic" << "image/jpeg";
        QTest::newRow("png in a folder name") << "a.png/notes" << "image/jpeg";
    }
    void photoRules() {
        QFETCH(QString, path);
        QFETCH(QString, mime);
        QCOMPARE(ScreenshotExtractScreen::mimeTypeFor(path), mime);
        using S = ScreenshotExtractScreen;
        QCOMPARE(S::messageFor(QStringLiteral("daily_cap_reached")), QStringLiteral("Daily extract limit reached. Try again tomorrow."));
        QCOMPARE(S::messageFor(QStringLiteral("image_too_large")), QStringLiteral("Image too large — keep under 8 MB."));
        QCOMPARE(S::messageFor(QStringLiteral("bad_base64")), QStringLiteral("Couldn't read that image — try another."));
        QCOMPARE(S::messageFor(QStringLiteral("invalid_json")), QStringLiteral("Couldn't parse the AI response. Try again."));
        QCOMPARE(S::messageFor(std::nullopt), QStringLiteral("Extract failed."));
        QCOMPARE(S::messageFor(QStringLiteral("unauthenticated")), QStringLiteral("unauthenticated"));
        const auto drafted = S::candidatesIn(json_kit::parse(QByteArray(
            R"({"cards": [{"front": "F"}, 7, {"type": "mnemonic", "back": "B", "tags": ["x", 2], "difficulty": "hard"}]})")));
        QCOMPARE(drafted.size(), 2);
        QCOMPARE(drafted[0].type, QStringLiteral("classic"));
        QCOMPARE(drafted[0].difficulty, QStringLiteral("medium"));
        QCOMPARE(drafted[0].back, QString());
        QVERIFY(drafted[0].selected);
        QCOMPARE(drafted[1].type, QStringLiteral("mnemonic"));
        QCOMPARE(drafted[1].tags, (QStringList{QStringLiteral("x"), QStringLiteral("2")}));
        QCOMPARE(drafted[1].difficulty, QStringLiteral("hard"));
        QVERIFY(S::candidatesIn(json_kit::parse(QByteArray("{}"))).isEmpty());
    }

    // The photo screen against the sandbox, pushed over the flashcards home as the creation
    // screen pushes it: a cancelled pick, an unreadable file and a blank photo keep the picker
    // with their messages; a photo of notes drafts cards to tick, retype and edit; a save with
    // one emptied card counts the server's refusal and closes the page with true; a save that
    // keeps nothing stays.
    void photoToCards() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        QTemporaryDir dir;
        const QString notes = dir.filePath(QStringLiteral("notes.PNG"));
        QImage page(2400, 600, QImage::Format_RGB32);
        page.fill(Qt::white);
        for (int x = 100; x < 2300; x += 40) page.setPixel(x, 300, qRgb(20, 20, 20));
        QVERIFY(page.save(notes, "PNG"));
        const auto encoded = ScreenshotExtractScreen::encode(notes);
        QVERIFY(encoded);
        QCOMPARE(QImage::fromData(encoded->first).width(), ScreenshotExtractScreen::kMaxWidth);
        QCOMPARE(encoded->second, QStringLiteral("image/png"));
        const QString blank = dir.filePath(QStringLiteral("blank.jpg"));
        QImage empty(800, 600, QImage::Format_RGB32);
        empty.fill(Qt::white);
        QVERIFY(empty.save(blank, "JPEG", 100));
        const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
        {
            QFile f(broken);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }

        w.world.open(recall::flashcardsHomeRoute());
        FlashcardsHomeScreen* home = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (home = recallTop<FlashcardsHomeScreen>(w.world.window())) && home->loaded(); }));
        QString next;
        QList<ScreenshotExtractScreen::Source> asked;
        auto* screen = new ScreenshotExtractScreen(w.flashcards, [&](QWidget*, ScreenshotExtractScreen::Source source) -> QCoro::Task<QString> {
            asked << source;
            co_return next;
        });
        QStringList messages;
        connect(screen, &ScreenshotExtractScreen::savedMessage, screen, [&messages](const QString& m) { messages << m; });
        // The page's result outlives this test function should it fail before the page closes.
        auto outcome = std::make_shared<std::optional<QVariant>>();
        auto pushed = [](QWidget* over, QWidget* page, std::shared_ptr<std::optional<QVariant>> out) -> QCoro::Task<void> {
            *out = co_await kit_host::pushPage(over, page, QStringLiteral("extract"));
        }(home, screen, outcome);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->isVisible(); }));
        QCOMPARE(recallFind<KitText>(screen, QStringLiteral("pageTitle"))->text(), QStringLiteral("Photo → Flashcards"));
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("extractSave"))->isVisible());

        // Cancelled: nothing changes. Camera and Gallery each ask their own source.
        recallClick(recallFind(screen, QStringLiteral("extractGallery")));
        recallClick(recallFind(screen, QStringLiteral("extractCamera")));
        QCOMPARE(asked, (QList{ScreenshotExtractScreen::Source::gallery, ScreenshotExtractScreen::Source::camera}));
        QVERIFY(screen->error().isEmpty());
        QVERIFY(!screen->extracting());

        const auto pickAndWait = [&](const QString& path) {
            next = path;
            screen->pickImage(ScreenshotExtractScreen::Source::gallery);
            return SandboxScreenWorld::waitFor([&] { return !screen->extracting() && (!screen->error().isEmpty() || !screen->candidates().isEmpty()); });
        };
        QVERIFY(pickAndWait(broken));
        QCOMPARE(screen->error(), QStringLiteral("Couldn't read that image — try another."));
        QVERIFY(pickAndWait(blank));
        QCOMPARE(screen->error(), QStringLiteral("No cards extracted — try a clearer photo."));
        QCOMPARE(recallFind<KitText>(screen, QStringLiteral("extractError"))->text(), screen->error());
        QVERIFY(recallFind(screen, QStringLiteral("extractCamera")));

        // A photo of notes: the previous error goes, the drafts come with the suggested topic.
        QVERIFY(pickAndWait(notes));
        QVERIFY(screen->error().isEmpty());
        QCOMPARE(screen->candidates().size(), 3);
        QCOMPARE(screen->suggestedTopic(), QStringLiteral("Heart failure"));
        QVERIFY(recallFind(screen, QStringLiteral("extractTopic")));
        QVERIFY(!recallFind(screen, QStringLiteral("extractCamera"), 0));
        auto* save = recallFind<sheet_parts::CtaButton>(screen, QStringLiteral("extractSave"));
        QCOMPARE(save->label(), QStringLiteral("Save 3"));
        const QList<ExtractCandidateRow*> rows = screen->findChildren<ExtractCandidateRow*>();
        QCOMPARE(rows.size(), 3);
        for (ExtractCandidateRow* row : rows) recallClick(row->tick());
        QCOMPARE(save->label(), QStringLiteral("Save 0"));
        QVERIFY(!save->active());
        w.world.shot(QStringLiteral("flashcard_photo_review"));
        // Keep the first two: the first retyped and edited, the second emptied.
        recallClick(rows[0]->tick());
        recallClick(rows[1]->tick());
        QCOMPARE(save->label(), QStringLiteral("Save 2"));
        recallClick(recallFind(rows[0], QStringLiteral("extractType_clinical_pearl")));
        rows[0]->frontField()->setText(QStringLiteral("  Mortality-lowering drugs in HFrEF?  "));
        rows[1]->frontField()->setText(QString());
        QCOMPARE(screen->candidates()[0].type, QStringLiteral("clinical_pearl"));
        recallClick(save);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return outcome->has_value(); }));
        QCOMPARE(messages, QStringList{QStringLiteral("Saved 1 / 2 cards.")});
        QCOMPARE(outcome->value().toBool(), true);

        bool found = false;
        for (const Flashcard& c : testing_support::awaitTask(w.flashcards->search(QStringLiteral("HFrEF")))) {
            if (c.front != QLatin1String("Mortality-lowering drugs in HFrEF?")) continue;
            found = true;
            QCOMPARE(c.deckLabel, QStringLiteral("My cards"));
            QCOMPARE(c.topic, QStringLiteral("Heart failure"));
            QCOMPARE(c.cardType, QStringLiteral("clinical_pearl"));
        }
        QVERIFY(found);

        // Nothing saved: the page stays with its drafts, and Save sends them again.
        auto* again = new ScreenshotExtractScreen(w.flashcards, [&](QWidget*, ScreenshotExtractScreen::Source) -> QCoro::Task<QString> { co_return notes; });
        again->resize(900, 700);
        again->show();
        again->pickImage(ScreenshotExtractScreen::Source::camera);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return again->candidates().size() == 3; }));
        for (ExtractCandidateRow* row : again->findChildren<ExtractCandidateRow*>()) row->backField()->setText(QStringLiteral("   "));
        again->saveSelected();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !again->saving() && !again->message().isEmpty(); }));
        QCOMPARE(again->message(), QStringLiteral("Saved 0 / 3 cards."));
        QVERIFY(again->isVisible());
        QCOMPARE(again->candidates().size(), 3);
        delete again;
    }

    // Every press of a drafted card's type chip names its type to the screen, the chip already
    // chosen too; a type none of the chips names shows no chip chosen until one is pressed.
    void photoRowTypeChips_data() {
        QTest::addColumn<QString>("draftType");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("the chosen chip again") << QStringLiteral("classic") << QStringLiteral("classic");
        QTest::newRow("another chip") << QStringLiteral("classic") << QStringLiteral("one_liner");
        QTest::newRow("from a type no chip names") << QStringLiteral("flash") << QStringLiteral("mnemonic");
    }
    void photoRowTypeChips() {
        QFETCH(QString, draftType);
        QFETCH(QString, pressed);
        ExtractCandidateRow::Draft draft;
        draft.type = draftType;
        draft.front = QStringLiteral("Front");
        draft.back = QStringLiteral("Back");
        ExtractCandidateRow row(draft);
        row.resize(520, 260);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const QList<ChoiceChip*> chips = row.findChildren<ChoiceChip*>();
        QCOMPARE(chips.size(), 4);
        for (ChoiceChip* chip : chips) QCOMPARE(chip->selected(), chip->key() == draftType);
        QSignalSpy picked(&row, &ExtractCandidateRow::typePicked);
        recallClick(row.findChild<ChoiceChip*>(QStringLiteral("extractType_") + pressed));
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().first().toString(), pressed);
        QCOMPARE(row.type(), pressed);
        for (ChoiceChip* chip : chips) QCOMPARE(chip->selected(), chip->key() == pressed);
    }

    // Leaving the page while its ticked drafts are saved drops none of them: each is saved.
    void photoSavesThroughWhenLeft() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        QTemporaryDir dir;
        const QString notes = dir.filePath(QStringLiteral("notes.png"));
        QImage page(800, 600, QImage::Format_RGB32);
        page.fill(Qt::white);
        for (int x = 100; x < 700; x += 40) page.setPixel(x, 300, qRgb(20, 20, 20));
        QVERIFY(page.save(notes, "PNG"));
        auto* screen = new ScreenshotExtractScreen(w.flashcards, [&](QWidget*, ScreenshotExtractScreen::Source) -> QCoro::Task<QString> { co_return notes; });
        screen->resize(900, 700);
        screen->show();
        screen->pickImage(ScreenshotExtractScreen::Source::gallery);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->candidates().size() == 3; }));
        const QList<ExtractCandidateRow*> rows = screen->findChildren<ExtractCandidateRow*>();
        for (int i = 0; i < rows.size(); ++i) rows[i]->frontField()->setText(QStringLiteral("Zephyrine draft %1").arg(i + 1));
        screen->saveSelected();
        QVERIFY(screen->saving());
        delete screen;
        int saved = 0;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            saved = int(testing_support::awaitTask(w.flashcards->search(QStringLiteral("Zephyrine"))).size());
            return saved == 3;
        }));
    }

    // The server reads at most twenty photos a student a day; the next one is refused.
    void photoDailyCap() {
        RecallWorld w(false);
        QVERIFY(w.world.ready());
        QImage page(64, 48, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setPixel(10, 10, qRgb(0, 0, 0));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(page.save(&buffer, "PNG"));
        const QString b64 = QString::fromLatin1(png.toBase64());
        for (int i = 0; i < 20; ++i) QVERIFY(testing_support::awaitTask(w.flashcards->extractFromImage(b64, QStringLiteral("image/png"))).ok);
        const FlashcardExtraction refused = testing_support::awaitTask(w.flashcards->extractFromImage(b64, QStringLiteral("image/png")));
        QVERIFY(!refused.ok);
        QCOMPARE(refused.error.value_or(QString()), QStringLiteral("daily_cap_reached"));
        const FlashcardExtraction bad = testing_support::awaitTask(w.flashcards->extractFromImage(QStringLiteral("@@@"), QStringLiteral("image/png")));
        QCOMPARE(bad.error.value_or(QString()), QStringLiteral("bad_base64"));
    }
};

REGISTER_TEST(RecallScreensTest);
#include "recall_screens_test.moc"
