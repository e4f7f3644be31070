/*
 * Shows the finished picks as a tree that can be trimmed and turns what is left into a creation
 * request. The constructor reads the wizard's arguments once; after that tree_ holds the picks and
 * the row widgets are just a drawing of it. A button on a row changes tree_ and then has
 * rebuildTree() draw the rows anew. "Save & start" takes a snapshot through request() and passes
 * it to the coroutine create(), which shows a loading dialog, waits for the store and either opens
 * the next route or shows the reason for the failure. creating_ spans that wait, so one creation
 * runs at a time.
 */
#include "app/modules/custom_tests/view/custom_preview.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/wording.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/custom_tests/store/custom_test_durations.h"
#include "app/modules/custom_tests/store/custom_tests_log.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_wizard_footer.h"
#include "app/widgets/mcq_wizard_header.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"

using custom_wizard_picks::textOf;

namespace {

// "1 question", "20 questions"; a count that is no number is shown as it came.
QString questionCountText(const QString& count) {
    // toLongLong() reports through ok whether the whole text was a number, which tells a real 0
    // apart from text that cannot be read. So "20" goes through the plural helper, while "abc"
    // becomes "abc questions".
    bool ok = false;
    const qint64 n = count.trimmed().toLongLong(&ok);
    return ok ? Wording::count(n, QStringLiteral("question")) : count + QStringLiteral(" questions");
}

// Starts from an explicit array so that an empty list is still sent as an array. The order of the
// list is kept.
Json previewArray(const QList<Json>& list) {
    Json out = Json::array();
    for (const Json& e : list) out.push_back(e);
    return out;
}

// The steps between a tree row and the rows its parents stand on.
constexpr int kPreviewIndent = 18;

// One row of the tree, drawing a rule along the left side of each level it is indented by, so
// that a branch reads as standing under its parent.
class PreviewRowBox : public QWidget {
public:
    // The depth is 0 for subjects, 1 for chapters, 2 for topics and 3 for tests.
    PreviewRowBox(int depth, QWidget* parent) : QWidget(parent), depth_(depth) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (depth_ == 0) return;
        QPainter p(this);
        // Each rule stands in the middle of its indent step. At depth 3 they start at x = 9, 27
        // and 45, while the row's content begins at 54, so rules and text don't meet.
        for (int level = 1; level <= depth_; ++level)
            p.fillRect(QRectF(level * kPreviewIndent - kPreviewIndent / 2.0, 0, 1.5, height()), AppTokens::border(this));
    }

private:
    int depth_;
};

// The line between the totals and the tree.
class PreviewDivider : public QWidget {
public:
    explicit PreviewDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::border(this));
    }
};

// One of the two totals: its picture, the value in bold and the caption under it.
QLayout* previewInfoTile(const QString& asset, const QString& value, const QString& caption, QWidget* page) {
    // The layout is returned without a parent and belongs to whichever layout the caller adds it
    // to; the picture and labels are children of page from the start.
    auto* tile = new QHBoxLayout;
    tile->setSpacing(10);
    SmartAssetImage::Props props;
    props.assetPath = asset;
    props.width = 28;
    props.height = 28;
    auto* icon = new SmartAssetImage(props, page);
    icon->setObjectName(QStringLiteral("PreviewInfoIcon"));
    tile->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(custom_view_parts::text(value, custom_view_parts::boldRole(18), page));
    texts->addWidget(custom_view_parts::text(caption, custom_view_parts::captionRole(), page));
    tile->addLayout(texts, 1);
    return tile;
}

// The small "Edit" label of a closed row.
class PreviewEditLabel : public Tappable {
public:
    PreviewEditLabel(std::function<void()> onTap, QString name, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        // The drawn word is the same on every closed row, so the accessible name carries the row's
        // title to tell the buttons apart.
        setAccessibleName(QStringLiteral("Edit ") + name);
        setFixedSize(44, 28);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const TextStyle s = AppTokens::base(this, 600, 13, AppTokens::accent(this));
        p.setFont(s.font);
        p.setPen(s.color);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Edit"));
        // The ring is drawn 2 px inside the edge because painting is clipped to the widget.
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 6);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

// Copies what it needs out of the arguments, so the widget keeps no link to the map. The four pick
// lists go straight into tree_, under the same keys the picking steps write. The totals stay as
// text, as they are shown that way, and are parsed in request().
CustomPreview::CustomPreview(QVariantMap args, QWidget* parent)
    : QWidget(parent),
      tree_(custom_wizard_picks::entriesOf(args, QStringLiteral("selectedCategoryItems")),
            custom_wizard_picks::entriesOf(args, QStringLiteral("selectedChapterItems")),
            custom_wizard_picks::entriesOf(args, QStringLiteral("selectedTopicItems")),
            custom_wizard_picks::entriesOf(args, QStringLiteral("selectedExamItems"))) {
    setObjectName(QStringLiteral("CustomPreview"));
    questions_ = args.value(QStringLiteral("counterQuestion")).toString();
    minutes_ = args.value(QStringLiteral("counterDurations")).toString();
    name_ = args.value(QStringLiteral("testName")).toString();
    description_ = args.value(QStringLiteral("testDesc")).toString();
    // Shuffling stays on unless the caller says false (an absent or null value keeps it on).
    const QVariant shuffle = args.value(QStringLiteral("shuffleQuestions"));
    shuffle_ = shuffle.isValid() && !shuffle.isNull() ? shuffle.toBool() : true;
    qCDebug(lcCustomTests) << "Selected Categories: " << tree_.subjects().size() << "Selected Chapters: " << tree_.chapters().size()
                           << "Selected Topics: " << tree_.topics().size() << "Selected Exams: " << tree_.tests().size();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new McqWizardHeader(QStringLiteral("Preview"), 6, QStringLiteral("Final check before saving the custom test."), this));
    // The page's scroll keeps the preview to the content column on a very wide window (the
    // layout's own spacing between its parts).
    const PageScroll scroll = PageScroll::make(this, QMargins(16, 12, 16, 16), -1);
    QWidget* page = scroll.body;
    QVBoxLayout* col = scroll.column;
    auto* tiles = new QHBoxLayout;
    tiles->addLayout(previewInfoTile(QStringLiteral("assets/image/q.png"), questions_, QStringLiteral("Questions"), page), 1);
    tiles->addLayout(previewInfoTile(QStringLiteral("assets/image/time.png"), minutes_ + QStringLiteral(" mins"),
                                     QStringLiteral("Time Duration"), page),
                     1);
    col->addLayout(tiles);
    col->addWidget(new PreviewDivider(page));
    error_ = custom_view_parts::text(QString(), [](const QObject* c) { return AppTokens::base(c, 600, 13, AppTokens::danger(c)); }, page);
    error_->setObjectName(QStringLiteral("CustomPreviewError"));
    // Hidden until a creation fails; saveAndStart() hides it again at the next try.
    error_->hide();
    col->addWidget(error_);
    treeColumn_ = new QVBoxLayout;
    // With no gap between rows, the rules drawn by neighbouring rows join into one unbroken line.
    treeColumn_->setSpacing(0);
    col->addLayout(treeColumn_);
    col->addStretch(1);
    outer->addWidget(scroll.area, 1);
    // The footer's text is fixed here. Dropping branches from the tree doesn't change questions_
    // or minutes_, so it stays right for as long as the page lives.
    outer->addWidget(new McqWizardFooter(questionCountText(questions_) + QStringLiteral(" \u00B7 ") + minutes_ + QStringLiteral(" min"),
                                         QStringLiteral("Save & start"), true, [this] { saveAndStart(); }, this));
    rebuildTree();
}

void CustomPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// isVisible() is also false while a parent is hidden, so the text comes back empty until the page
// itself is on screen.
QString CustomPreview::errorText() const { return error_->isVisible() ? error_->text() : QString(); }

// Builds one row in one of three shapes. A closed row ends in "Edit", which opens it. An open row
// ends in "Remove" instead, and an open top-level row also gets a collapse button in front. An
// empty callback for edit or collapse leaves that button out; remove is not tested, so an expanded
// row has to bring one.
QWidget* CustomPreview::row(const QString& title, const QString& subtitle, bool expanded, bool topLevel, std::function<void()> edit,
                            std::function<void()> collapse, std::function<void()> remove, int depth) {
    auto* box = new PreviewRowBox(depth, this);
    box->setObjectName(QStringLiteral("PreviewRow"));
    box->setAccessibleName(title);
    auto* line = new QHBoxLayout(box);
    // Matches the rules drawn by PreviewRowBox: a topic at depth 2 begins at 36, right of its
    // rules at 9 and 27.
    line->setContentsMargins(depth * kPreviewIndent, 5, 0, 5);
    if (expanded && topLevel && collapse)
        line->addWidget(new custom_view_parts::RoundIconButton(QStringLiteral("expand_less"), QStringLiteral("Collapse ") + title, collapse, box, 30));
    auto* texts = new QVBoxLayout;
    texts->addWidget(custom_view_parts::text(title, custom_view_parts::titleRole(), box));
    texts->addWidget(custom_view_parts::text(subtitle, custom_view_parts::captionRole(), box));
    line->addLayout(texts, 1);
    if (expanded) line->addWidget(new custom_view_parts::RoundIconButton(QStringLiteral("close"), QStringLiteral("Remove ") + title, remove, box, 30));
    else if (edit) line->addWidget(new PreviewEditLabel(edit, title, box));
    return box;
}

// Throws the rows away and walks tree_ from the top, going down just into open branches. Call it
// after any change to tree_ made from outside, since the tree doesn't redraw itself.
void CustomPreview::rebuildTree() {
    clearLayout(treeColumn_);
    // Wraps a tree change for use as a button's callback. The change happens at once, but the
    // rebuild waits for the next turn of the event loop, because it clears the very row whose
    // button is still handling the tap. The timer has this as its context, so nothing runs if the
    // page is destroyed first.
    auto again = [this](auto op) {
        return [this, op] {
            op();
            QTimer::singleShot(0, this, [this] { rebuildTree(); });
        };
    };
    // Subjects are addressed by position, the levels below by id. Removing a subject shifts the
    // positions after it, so the callbacks must be made anew by the rebuild: with subject 0 gone,
    // the former subject 1 needs a callback holding 0.
    for (int i = 0; i < tree_.subjects().size(); ++i) {
        const Json subject = tree_.subjects()[i];
        const QList<Json> chapters = tree_.chaptersOf(i);
        const bool open = tree_.subjectOpen(i);
        treeColumn_->addWidget(row(textOf(subject, "category_name"), QStringLiteral("%1 Chapters").arg(chapters.size()), open, true,
                                   again([this, i] { tree_.toggleCategory(i); }), again([this, i] { tree_.toggleCategory(i); }),
                                   again([this, i] { tree_.removeCategory(i); }), 0));
        if (!open) continue;
        for (const Json& chapter : chapters) {
            const QString cid = textOf(chapter, "subcategory_id");
            const QList<Json> topics = tree_.topicsOf(cid);
            const bool chapterOpen = tree_.chapterOpen(cid);
            treeColumn_->addWidget(row(textOf(chapter, "subcategory_name"), QStringLiteral("%1 Topics").arg(topics.size()), chapterOpen,
                                       false, again([this, cid] { tree_.toggleChapter(cid); }), {},
                                       again([this, cid] { tree_.removeChapter(cid); }), 1));
            if (!chapterOpen) continue;
            for (const Json& topic : topics) {
                const QString tid = textOf(topic, "topic_id");
                const QList<Json> tests = tree_.testsOf(tid);
                const bool topicOpen = tree_.topicOpen(tid);
                treeColumn_->addWidget(row(textOf(topic, "topic_name"), QStringLiteral("%1 Tests").arg(tests.size()), topicOpen, false,
                                           again([this, tid] { tree_.toggleTopic(tid); }), {}, again([this, tid] { tree_.removeTopic(tid); }), 2));
                if (!topicOpen) continue;
                for (const Json& test : tests) {
                    const QString eid = textOf(test, "exam_id");
                    // Tests are leaves: their rows are passed as expanded so that they show
                    // "Remove" right away, with no edit or collapse. A missing count reads "0
                    // Questions".
                    const QString count = textOf(test, "question_count");
                    treeColumn_->addWidget(row(textOf(test, "exam_name"), (count.isEmpty() ? QStringLiteral("0") : count) + QStringLiteral(" Questions"),
                                               true, false, {}, {}, again([this, eid] { tree_.removeExam(eid); }), 3));
                }
            }
        }
    }
}

// Builds a fresh request from the present state of tree_, so branches removed before the call are
// left out. The question count and minutes become numbers here; text that doesn't parse turns into
// 0, as toLongLong() and toInt() define it.
ApiService::CustomTestRequest CustomPreview::request() const {
    ApiService::CustomTestRequest r;
    r.testName = name_;
    r.description = description_;
    r.numberOfQuestions = questions_.toLongLong();
    r.timeDuration = custom_test_durations::formatMinutesToTimeString(minutes_.toInt());
    r.category = previewArray(tree_.subjects());
    r.subcategory = previewArray(tree_.chapters());
    r.topic = previewArray(tree_.topics());
    r.exam = previewArray(tree_.tests());
    r.shuffle = shuffle_;
    return r;
}

// The flag is set before the task starts, so a second press during the wait returns at once. The
// request is built now and handed over by value, which keeps later edits to the tree out of the
// creation under way.
void CustomPreview::saveAndStart() {
    if (creating_) return;
    creating_ = true;
    error_->hide();
    startTask(QStringLiteral("custom create"), create(this, request()));
}

// Static, with a guarded pointer instead of this, because the page can be destroyed while the call
// is awaited. Both parameters are taken by value, so they live in the coroutine's frame for as
// long as it runs. self has to be tested again after the co_await before it is used.
QCoro::Task<void> CustomPreview::create(QPointer<CustomPreview> self, ApiService::CustomTestRequest request) {
    QPointer<CustomTestCategoryStore> store = AppScope::find<CustomTestCategoryStore>(self);
    // The loading dialog cannot be dismissed; it closes on every outcome.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("CustomCreateLoading"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(32, 24, 32, 24);
    col->addWidget(new KitSpinner(28, 3, [](const QObject* c) { return AppTokens::accent(c); }, box), 0, Qt::AlignHCenter);
    // Guards the dialog too: if it is destroyed during the wait, the pointer falls to null and the
    // close is skipped.
    QPointer<QWidget> dialog(box);
    kit_host::openDialog(self, box, false);
    QString failure;
    try {
        // A missing store is thrown into the handler below, so it ends like a failed call: dialog
        // closed, flag cleared, message shown.
        if (!store) throw std::runtime_error("no custom test store");
        auto send = store->onCreateCustomTestApiCall(std::move(request));
        co_await std::move(send);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        // An empty failure means success further down, so an exception without a message needs
        // this text to count as a failure.
        if (failure.isEmpty()) failure = QStringLiteral("Could not create the custom test.");
    }
    // Closing comes before the test of self, so the dialog goes away even when the page no longer
    // exists.
    if (dialog) kit_host::close(dialog);
    if (!self) co_return;
    // Cleared on success as well as on failure, so the button works again if the page is still
    // there later.
    self->creating_ = false;
    if (!failure.isEmpty()) {
        self->error_->setText(failure);
        self->error_->show();
        co_return;
    }
    kit_host::openRoute(self, QStringLiteral("testcategory"), QVariantMap{{QStringLiteral("tabIndex"), 1}});
}
