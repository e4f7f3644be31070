/*
 * Shows samples of the widget kit twice, in a light and a dark panel side by side. buildPanel()
 * creates one panel and calls the section helpers in page order; each helper appends a heading and
 * its samples to the panel's column. Colours are mostly passed as functions that take a widget, so
 * the same helper serves both themes. The samples run on fixed data, such as set connection
 * states, literal JSON and typed-in digits, instead of live services. Once the page is built,
 * freezeAnimations() can pin the spinners, loading animations and skeleton lines to set phases.
 */
#include "app/shell/kit_gallery_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_context.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/shell/kit_gallery_sections.h"
#include "app/shell/maintenance_banner.h"
#include "app/shell/restart_hint_banner.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/connectivity_banner.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/desktop_ai_rail.h"
#include "app/widgets/filter_sheets.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/loading_animation.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/offline_status_chip.h"
#include "app/widgets/otp_autofill_field.h"
#include "app/widgets/otp_cell.h"
#include "app/widgets/otp_field.h"
#include "app/widgets/priority_badge.h"
#include "app/widgets/resizable_split_view.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/themed_panel.h"
#include "app/widgets/video_bookmarks_sheet.h"

namespace {

// buildPanel() sets the column's own spacing to 0, so the gaps around each heading are added here:
// 20 px above and 8 px below.
QWidget* section(QVBoxLayout* column, QWidget* panel, const QString& title) {
    column->addSpacing(20);
    column->addWidget(new KitText(title.toUpper(), [](const QObject* c) { return AppTokens::overline(c); }, panel));
    column->addSpacing(8);
    return panel;
}

// A rounded frame of the raised surface colour that holds one sample.
QWidget* sampleStage(QWidget* parent) {
    // Passes colour functions rather than colours, so the frame looks them up with a widget and
    // suits whichever panel it is in.
    return new RoundedBox([](const QObject* c) { return AppTokens::surface2(c); }, [](const QObject* c) { return AppTokens::border(c); }, 14,
                          parent);
}

// A dialog's card as the overlay draws it: surface fill, border edge, radius 20, padding 20.
QWidget* dialogCard(QWidget* content, QWidget* parent) {
    auto* card = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 20,
                                parent);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    // Adding the content to the card's layout also makes it the card's child, so it may arrive
    // without a parent.
    col->addWidget(content);
    return card;
}

// One sample with a small caption under it.
QWidget* captioned(QWidget* sample, const QString& caption, QWidget* panel) {
    auto* box = new QWidget(panel);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    // Callers create the sample under the panel; moving it under the box makes it travel, and be
    // deleted, together with its caption.
    sample->setParent(box);
    col->addWidget(sample, 0, Qt::AlignHCenter);
    auto* text = new KitText(caption, [](const QObject* c) { return AppTokens::caption(c); }, box);
    text->setAlignment(Qt::AlignHCenter);
    col->addWidget(text);
    return box;
}

void addToasts(QVBoxLayout* column, QWidget* panel) {
    section(column, panel, QStringLiteral("Bottom toast"));
    auto* stage = sampleStage(panel);
    // The frames below get no layout or size here, so this fixed height is what gives the toasts
    // room.
    stage->setFixedHeight(150);
    // These are finished colours, taken once from the panel while building, unlike the colour
    // functions used in most other samples.
    const QList<QPair<QString, QColor>> samples = {
        {QStringLiteral("Could not save note. Check your connection."), AppTokens::danger(panel)},
        {QStringLiteral("Bookmark saved at 12:40"), AppTokens::success(panel)},
    };
    auto* row = new QHBoxLayout(stage);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const auto& [message, colour] : samples) {
        auto* frame = new QWidget(stage);
        row->addWidget(frame);
        auto* toast = new BottomToastOverlayContainer(message, colour, frame);
        // Stops the entrance and jumps to its end time, so the toast stands in its final place at
        // once instead of being caught partway through the slide.
        toast->animation()->stop();
        toast->animation()->setCurrentTime(BottomToastOverlayContainer::kSlideMs);
    }
    column->addWidget(stage);
}

// Shows four button states in a 2x2 grid, then a row of badges and a row of image states. The
// loading and disabled buttons are copies of the filled one, so a change to its properties reaches
// them too.
void addButtons(QVBoxLayout* column, QWidget* panel) {
    section(column, panel, QStringLiteral("Buttons, images and badges"));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    CustomButton::Props filled;
    filled.text = QStringLiteral("Continue");
    filled.backgroundColor = &AppTokens::accent;
    // A handler that does nothing is not the same as none: apart from its text, the disabled
    // sample below differs from this button only in having a null handler.
    filled.onTap = [] {};
    grid->addWidget(new CustomButton(filled, panel), 0, 0);
    CustomButton::Props outlined;
    outlined.text = QStringLiteral("Resend code");
    outlined.outlined = true;
    outlined.icon = QStringLiteral("refresh");
    outlined.onTap = [] {};
    grid->addWidget(new CustomButton(outlined, panel), 0, 1);
    CustomButton::Props loading = filled;
    loading.text = QStringLiteral("Verifying");
    loading.isLoading = true;
    grid->addWidget(new CustomButton(loading, panel), 1, 0);
    CustomButton::Props disabled = filled;
    disabled.text = QStringLiteral("Verify");
    disabled.onTap = nullptr;
    grid->addWidget(new CustomButton(disabled, panel), 1, 1);
    column->addLayout(grid);
    column->addSpacing(10);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The four badges cover different spellings of a colour: six hex digits after a hash, eight
    // digits without one, and a word that is not hex at all.
    row->addWidget(new PriorityBadge(QStringLiteral("High yield"), QStringLiteral("#E23B3B"), panel));
    row->addWidget(new PriorityBadge(QStringLiteral("Revise"), QStringLiteral("#33AD48"), panel));
    row->addWidget(new PriorityBadge(QStringLiteral("Half"), QStringLiteral("80E89B20"), panel));
    row->addWidget(new PriorityBadge(QStringLiteral("Fallback"), QStringLiteral("blue"), panel));
    row->addStretch();
    column->addLayout(row);
    column->addSpacing(10);

    auto* images = new QHBoxLayout;
    images->setSpacing(20);
    auto* placeholder = makeImagePlaceholder(panel);
    placeholder->setFixedSize(96, 64);
    images->addWidget(captioned(placeholder, QStringLiteral("Image loading"), panel));
    // Only the size and the corner radius are set; nothing here names a picture to load, and the
    // sample is there for the failed state.
    MorventaImage::Props broken;
    broken.width = 96;
    broken.height = 64;
    broken.borderRadius = 12;
    images->addWidget(captioned(new MorventaImage(broken, panel), QStringLiteral("Image failed"), panel));
    auto* lottie = new LoadingAnimation(panel);
    lottie->setFixedSize(64, 64);
    images->addWidget(captioned(lottie, QStringLiteral("Loading animation"), panel));
    images->addStretch();
    column->addLayout(images);
}

void addFilterSheet(QVBoxLayout* column, QWidget* panel) {
    section(column, panel, QStringLiteral("Filter sheet"));
    // The last argument repeats one of the option texts, so keep the two in step when renaming an
    // option.
    auto* sheet = new CustomBottomSheetWindow({QStringLiteral("View all"), QStringLiteral("Correct"), QStringLiteral("Incorrect"),
                                               QStringLiteral("Skipped")},
                                              QStringLiteral("Skipped"), panel);
    column->addWidget(sheet);
}

void addSplit(QVBoxLayout* column, QWidget* panel) {
    section(column, panel, QStringLiteral("Split view and AI rail"));
    // The two actions cover both shapes the rail takes: one with a subtitle and a function that
    // builds its content, one with neither.
    QList<DesktopAIRailAction> actions;
    actions << DesktopAIRailAction{QStringLiteral("Summary"), QStringLiteral("Key points of this lecture"),
                                   QStringLiteral("notes"),
                                   [](QWidget* c) {
                                       // The text is created under the widget handed in, so it is
                                       // deleted along with it.
                                       auto* t = new KitText(QStringLiteral("Preload, contractility and afterload set the stroke volume."),
                                                             [](const QObject* x) { return AppTokens::body(x); }, c);
                                       return static_cast<QWidget*>(t);
                                   },
                                   [] {}};
    actions << DesktopAIRailAction{QStringLiteral("Quiz on this video"), {}, QStringLiteral("quiz"), {}, [] {}};
    auto* rail = new DesktopAIRail(QStringLiteral("AI tools"), actions);
    // The content pane as the player shows it: the picture area with its play mark.
    auto* content = sampleStage(nullptr);
    auto* playerCol = new QVBoxLayout(content);
    playerCol->addStretch();
    playerCol->addWidget(new KitIconView(QStringLiteral("play_circle"), 44, &AppTokens::muted, content), 0, Qt::AlignHCenter);
    auto* playerNote = new KitText(QStringLiteral("Lecture player"), [](const QObject* c) { return AppTokens::caption(c); }, content);
    playerNote->setAlignment(Qt::AlignHCenter);
    playerCol->addWidget(playerNote);
    playerCol->addStretch();
    auto* split = new ResizableSplitView(content, rail, QStringLiteral("kit_gallery_preview"), 0.55, 0.3, 0.78, panel);
    // The height is fixed because the split view sits in a tall column among other sections, not
    // in a window of its own.
    split->setFixedHeight(230);
    column->addWidget(split);
    // Taps the first action, the one with a content builder, in code so that the section shows it
    // in use. first() needs a non-empty list, so the rail must keep at least one action.
    rail->buttons().first()->tap();
}

void addBookmarks(QVBoxLayout* column, QWidget* panel) {
    section(column, panel, QStringLiteral("Video bookmarks"));
    // The two empty arguments leave the sheet without handlers; its content comes from
    // showLoaded() below.
    auto* sheet = new video_bookmarks::VideoBookmarksSheet(QStringLiteral("vid-demo-1"), QString(), {}, {}, panel);
    // Each entry covers another case: no label, a label with a colour that lacks the hash, and a
    // file-level bookmark with a marker as its label. 3725 seconds is 1 h 2 min 5 s, which brings
    // in a position past the hour, while 130 is only 2 min 10 s.
    const Json bookmarks = Json::parse(R"([
        {"_id": "a", "position_seconds": 130, "color": "#0048D0"},
        {"_id": "b", "position_seconds": 3725, "label": "Pressure–volume loop drawing", "color": "33AD48"},
        {"_id": "legacy_bc_1", "position_seconds": 0, "label": "__whole_video__", "bookmark_level": "file"}
    ])");
    // The end of 0 lies before the start of 120, so the sample covers a concept whose end does not
    // follow its start.
    const Json enrichment = Json::parse(R"({"concept_timeline": [
        {"concept": "Frank–Starling law", "seconds": 120, "end_seconds": 0,
         "one_liner": "Stroke volume rises with end-diastolic volume.", "related_textbook": "Ganong"}
    ]})");
    // Hands the data over directly, so what the sheet shows is the two literals above.
    sheet->showLoaded(QList<Json>(bookmarks.begin(), bookmarks.end()), enrichment);
    sheet->setFixedHeight(330);
    column->addWidget(sheet);
    column->addSpacing(12);
    // The player's "Bookmark" button and the label it asks for.
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    // 125 seconds, or 2 min 5 s, is also what the button's position function below returns, so the
    // dialog and the button describe the same moment; change both together.
    auto* dialog = dialogCard(VideoBookmarkFab::makeLabelDialog(125), panel);
    dialog->setFixedWidth(380);
    row->addWidget(dialog);
    row->addWidget(new VideoBookmarkFab(QStringLiteral("vid-demo-1"), [] { return 125.0; }, {}, panel), 0, Qt::AlignBottom);
    row->addStretch();
    column->addLayout(row);
}

void addStrips(QVBoxLayout* column, QWidget* panel) {
    section(column, panel, QStringLiteral("Update gate strips"));
    // Each strip gets an update manager of its own, owned by the panel, and preview() then selects
    // the form to show, so both forms can stand on the page together.
    auto* normal = new RestartHintBanner(new UnifiedUpdateManager(panel), panel);
    normal->preview(RestartHintBanner::Form::normal);
    column->addWidget(normal);
    column->addSpacing(6);
    auto* critical = new RestartHintBanner(new UnifiedUpdateManager(panel), panel);
    critical->preview(RestartHintBanner::Form::critical);
    column->addWidget(critical);
    column->addSpacing(6);
    auto* maintenance = new MaintenanceBanner(panel);
    maintenance->preview(true, QString());
    column->addWidget(maintenance);
}

// Shows each sample state twice, as a full-width banner and as a small chip, both fed from the
// same sources.
void addConnectivity(QVBoxLayout* column, QWidget* panel) {
    section(column, panel, QStringLiteral("Connectivity"));
    struct Sample {
        ConnectionStatus status;
        int pending;
        bool flushing;
    };
    // The cases are offline with one item waiting, degraded with none, online while two are being
    // sent, and online with three waiting and no sending under way.
    const QList<Sample> samples = {{ConnectionStatus::offline, 1, false},
                                   {ConnectionStatus::degraded, 0, false},
                                   {ConnectionStatus::online, 2, true},
                                   {ConnectionStatus::online, 3, false}};
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    for (const Sample& s : samples) {
        ConnectivitySources sources;
        // The banner and the chip of a sample share this object; the panel owns it, so it does not
        // belong to either of them.
        sources.queue = new QueueFacts(s.pending, s.flushing, panel);
        // Pins the state, so the sample does not depend on the machine's real connection.
        sources.fixedStatus = s.status;
        auto* banner = new ConnectivityBanner(sources, panel);
        column->addWidget(banner);
        column->addSpacing(4);
        // Chips are only collected during the loop; their row joins the column afterwards, which
        // puts it below all the banners.
        chips->addWidget(new OfflineStatusChip(sources, panel));
    }
    chips->addStretch();
    column->addSpacing(6);
    column->addLayout(chips);
}

void addOtp(QVBoxLayout* column, QWidget* panel) {
    section(column, panel, QStringLiteral("Code fields"));
    OtpField::Options o;
    // The page holds this field twice, once per panel, and neither copy should claim the keyboard
    // when the page opens.
    o.autoFocus = false;
    auto* field = new OtpField(o, panel);
    // Only the first two cells are filled, so filled and empty cells can be compared within one
    // field.
    field->cell(0)->setDigit(QStringLiteral("4"));
    field->cell(1)->setDigit(QStringLiteral("7"));
    column->addWidget(field);
    column->addSpacing(10);
    OtpAutofillField::Options a;
    auto* autofill = new OtpAutofillField(a, panel);
    autofill->distribute(QStringLiteral("1234"));
    // Marks just the cell at index 0, so the error look stands next to ordinary cells in the same
    // row.
    autofill->setErrorState(0, true);
    autofill->setMinimumHeight(60);
    column->addWidget(autofill);
}

void addNoInternet(QVBoxLayout* column, QWidget* panel) {
    section(column, panel, QStringLiteral("No-internet screen"));
    ConnectivitySources sources;
    sources.fixedStatus = ConnectionStatus::offline;
    auto* view = new NoInternetWidget(sources, panel);
    // This view is meant to fill a screen; in the column it needs a height of its own, or it would
    // have to share space with the other sections.
    view->setFixedHeight(600);
    column->addWidget(view);
}

}  // namespace

KitGalleryPage::KitGalleryPage(std::function<void()> onBack, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KitGalleryPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 16, 10);
    // Without a callback there is nowhere to go back to, so the bar then holds the title alone.
    if (onBack) {
        CustomButton::Props back;
        back.text = QStringLiteral("Back");
        back.icon = QStringLiteral("arrow_back");
        back.textColor = &AppTokens::accent;
        back.height = 36;
        back.width = 96;
        back.onTap = onBack;
        bar->addWidget(new CustomButton(back, this));
    }
    bar->addWidget(new KitText(QStringLiteral("UI kit"), [](const QObject* c) { return AppTokens::appBarTitle(c); }, this));
    bar->addStretch();
    outer->addLayout(bar);

    // Both panels are built in full before they are placed, the light one first.
    light_ = buildPanel(false);
    dark_ = buildPanel(true);
    // The stretch of 1 gives the panels all the height left under the bar.
    outer->addWidget(sideBySide(light_, dark_, this), 1);
}

QWidget* KitGalleryPage::buildPanel(bool dark) {
    auto* panel = new ThemedPanel(dark, this);
    // The style sheet is built from the panel itself, so the panel must exist first, and each
    // panel carries its own sheet rather than sharing one set on the page.
    panel->setStyleSheet(AppStyleSheet::build(panel));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 16, 24, 32);
    // section() and the helpers add their own gaps; a spacing here would come on top of each of
    // them.
    column->setSpacing(0);
    column->addWidget(new KitText(dark ? QStringLiteral("Dark") : QStringLiteral("Light"),
                                  [](const QObject* c) { return AppTokens::displayMd(c); }, panel));
    addToasts(column, panel);
    addButtons(column, panel);
    addFilterSheet(column, panel);
    addSplit(column, panel);
    addBookmarks(column, panel);
    addStrips(column, panel);
    addConnectivity(column, panel);
    addOtp(column, panel);
    addNoInternet(column, panel);
    kit_gallery::addSheets(column, panel);
    kit_gallery::addSharedViews(column, panel);
    // Takes up spare height at the end, so the sections stay packed at the top instead of
    // spreading apart.
    column->addStretch();
    return panel;
}

// findChildren() searches the whole tree, so both panels are covered, but only with the widgets
// that exist at the time of the call. Call it after construction, and again if samples are added
// later. A new kind of animated widget needs a loop of its own here.
void KitGalleryPage::freezeAnimations() {
    for (auto* spinner : findChildren<KitSpinner*>()) spinner->setPhase(0.3);
    for (auto* anim : findChildren<LoadingAnimation*>()) anim->setPhase(0.25);
    for (auto* line : findChildren<SkeletonLine*>()) line->setPhase(0.2);
}

void KitGalleryPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Covers the whole page, the bar's area included; the panels are children and paint on top of
    // it.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
