/*
 * Turns a picked photo into flashcard drafts and stores the ones left ticked. Control runs from
 * pickImage through pickAndExtract to runExtract, which encodes the picture, sends it to the
 * service and fills candidates_; saveSelected then hands copies of the ticked drafts to save. The
 * flags extracting_ and saving_ keep these runs from overlapping, and redraw picks the waiting,
 * picker or drafts view from extracting_ and candidates_. The work runs in coroutines that may
 * outlive the screen, so after a wait they check a QPointer before touching any member.
 */
#include "app/modules/recall/view/screenshot_extract_screen.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/recall/view/picked_photo_view.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

// Given to the photo view above the drafts; the waiting view passes 0 in its place.
constexpr int kReviewPhotoHeight = 140;

// The desktop has no camera to hand a picture over: "Camera" opens the file chooser in the
// pictures folder, where a camera's or phone's photos are imported; "Gallery" where it was last.
QCoro::Task<QString> hostPicker(QWidget*, ScreenshotExtractScreen::Source source) {
    const engine::MethodChannel files(QString::fromLatin1(engine::channels::kFileSelector));
    const QVariantMap images{{QStringLiteral("label"), QStringLiteral("Images")},
                             {QStringLiteral("extensions"), QVariantList{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                                                         QStringLiteral("heic")}}};
    QVariantMap args{{QStringLiteral("acceptedTypeGroups"), QVariantList{images}}};
    // The starting folder is an optional argument: it is left out for the gallery, and also for
    // the camera when the system reports no pictures folder.
    if (source == ScreenshotExtractScreen::Source::camera) {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (!pictures.isEmpty()) args.insert(QStringLiteral("initialDirectory"), pictures);
    }
    auto open = files.invoke(QStringLiteral("openFile"), args);
    const QVariant picked = co_await std::move(open);
    // An answer that holds no text becomes an empty string, which pickAndExtract takes as a
    // cancelled choice.
    co_return picked.toString();
}

KitText* centred(KitText* text) {
    text->setAlignment(Qt::AlignHCenter);
    return text;
}

}  // namespace

// An empty picker falls back to the file chooser above, so a caller can put its own source of
// paths in its place.
ScreenshotExtractScreen::ScreenshotExtractScreen(FlashcardsService* service, Picker picker, QWidget* parent)
    : RecallPage(QStringLiteral("Photo → Flashcards"), parent), service_(service), picker_(picker ? std::move(picker) : Picker(&hostPicker)) {
    setObjectName(QStringLiteral("ScreenshotExtractScreen"));
    // The button must exist before redraw runs, since redraw starts by refreshing it; that refresh
    // also gives it its label, so it can be created with an empty one.
    saveButton_ = recall_parts::textButton(QString(), [this] { saveSelected(); }, this, QStringLiteral("extractSave"));
    addBarWidget(saveButton_);
    redraw();
}

// This names the format encode writes, not the one the file was in. "scan.PNG" gives image/png,
// while "page.heic" gives image/jpeg because its pixels are written out again as JPEG. The two
// methods must agree, or the type sent would not match the bytes.
QString ScreenshotExtractScreen::mimeTypeFor(const QString& path) {
    return path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
}

// Decodes the file, shrinks it if it is too wide and encodes it again in memory. Returns nothing
// when the picture can't be decoded or written, which runExtract turns into a message.
std::optional<QPair<QByteArray, QString>> ScreenshotExtractScreen::encode(const QString& path) {
    QImageReader reader(path);
    // Applies the rotation stored in the photo, so a page shot with the phone on its side comes
    // out upright. The width tested below is then that of the upright picture.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    // Height follows in proportion. A picture at or under the limit keeps its size and is not
    // enlarged.
    if (image.width() > kMaxWidth) image = image.scaledToWidth(kMaxWidth, Qt::SmoothTransformation);
    const QString mime = mimeTypeFor(path);
    const bool png = mime == QLatin1String("image/png");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A quality of -1 leaves Qt's default for PNG, which is lossless either way; the JPEG quality
    // constant applies to the other branch.
    if (!image.save(&buffer, png ? "PNG" : "JPEG", png ? -1 : kJpegQuality)) return std::nullopt;
    return QPair<QByteArray, QString>{bytes, mime};
}

// Maps the service's error codes to sentences for the student. A code with no entry here is shown
// as it came, and a missing one gives the general message.
QString ScreenshotExtractScreen::messageFor(const std::optional<QString>& error) {
    if (!error) return QStringLiteral("Extract failed.");
    if (*error == QLatin1String("daily_cap_reached")) return QStringLiteral("Daily extract limit reached. Try again tomorrow.");
    if (*error == QLatin1String("image_too_large")) return QStringLiteral("Image too large — keep under 8 MB.");
    if (*error == QLatin1String("bad_base64")) return QStringLiteral("Couldn't read that image — try another.");
    if (*error == QLatin1String("invalid_json")) return QStringLiteral("Couldn't parse the AI response. Try again.");
    return *error;
}

// Reads the drafts out of the reply one by one. Entries that are not objects are skipped, so one
// odd entry doesn't cost the rest.
QList<ScreenshotExtractScreen::Candidate> ScreenshotExtractScreen::candidatesIn(const Json& data) {
    QList<Candidate> out;
    for (const Json& c : json_kit::asArray(json_kit::valueAt(data, "cards"))) {
        if (!c.is_object()) continue;
        Candidate cand;
        // An absent type, like an absent difficulty below, leaves the value a new Candidate starts
        // with instead of overwriting it with text made from nothing.
        if (!json_kit::isAbsent(c, "type")) cand.type = json_kit::textForm(json_kit::valueAt(c, "type"));
        cand.front = json_kit::textForm(json_kit::valueAt(c, "front"));
        cand.back = json_kit::textForm(json_kit::valueAt(c, "back"));
        for (const Json& t : json_kit::asArray(json_kit::valueAt(c, "tags"))) cand.tags << json_kit::textForm(t);
        if (!json_kit::isAbsent(c, "difficulty")) cand.difficulty = json_kit::textForm(json_kit::valueAt(c, "difficulty"));
        out.append(cand);
    }
    return out;
}

int ScreenshotExtractScreen::tickedCount() const {
    return int(std::count_if(candidates_.cbegin(), candidates_.cend(), [](const Candidate& c) { return c.selected; }));
}

// Refused while a run is under way: a new pick clears the drafts and the photo that the run is
// working with.
void ScreenshotExtractScreen::pickImage(Source source) {
    if (extracting_ || saving_) return;
    startTask(QStringLiteral("photo to cards pick"), pickAndExtract(source));
}

QCoro::Task<void> ScreenshotExtractScreen::pickAndExtract(Source source) {
    QPointer<ScreenshotExtractScreen> self(this);
    QString path;
    // A picker that throws leaves the path empty, so a failure to open the chooser ends the same
    // way as a cancel.
    try {
        auto picking = picker_(this, source);
        path = co_await std::move(picking);
    } catch (const std::exception&) {
    }
    if (!self || path.isEmpty()) co_return;  // cancelled: nothing changes
    self->image_ = path;
    // The earlier results go only once a new path is known, so cancelling keeps them. With
    // candidates_ empty, an error from the coming run is sure to land on the picker view, the one
    // that shows error_.
    self->candidates_.clear();
    self->rawText_.clear();
    self->topic_.clear();
    self->error_.clear();
    auto extracting = self->runExtract();
    co_await std::move(extracting);
}

QCoro::Task<void> ScreenshotExtractScreen::runExtract() {
    if (image_.isEmpty()) co_return;
    QPointer<ScreenshotExtractScreen> self(this);
    extracting_ = true;
    error_.clear();
    // Puts the waiting view in place before the picture is encoded and sent.
    redraw();
    const auto encoded = encode(image_);
    if (!encoded) {
        // A file that is not a readable picture ends the wait; the picker says so and stays.
        extracting_ = false;
        error_ = QStringLiteral("Couldn't read that image — try another.");
        redraw();
        co_return;
    }
    // This answer stands if the service is already gone, so the code below handles that case as an
    // ordinary failed reply.
    FlashcardExtraction result{false, std::nullopt, QStringLiteral("unauthenticated")};
    if (QPointer<FlashcardsService> service = service_) {
        auto send = service->extractFromImage(QString::fromLatin1(encoded->first.toBase64()), encoded->second);
        result = co_await std::move(send);
    }
    if (!self) co_return;
    self->extracting_ = false;
    if (result.ok) {
        // A successful reply without data is read as an empty object, which yields no drafts and
        // so ends in the "No cards extracted" message.
        const Json data = result.data ? *result.data : Json::object();
        self->candidates_ = candidatesIn(data);
        self->rawText_ = json_kit::textForm(json_kit::valueAt(data, "raw_text"));
        self->topic_ = json_kit::textForm(json_kit::valueAt(data, "suggested_topic"));
        if (self->candidates_.isEmpty()) self->error_ = QStringLiteral("No cards extracted — try a clearer photo.");
        Haptics::medium();
    } else {
        self->error_ = messageFor(result.error);
    }
    self->redraw();
}

void ScreenshotExtractScreen::saveSelected() {
    if (saving_) return;
    // Copies the drafts as they stand now, so edits made while the save runs don't change what is
    // sent.
    QList<Candidate> chosen;
    for (const Candidate& c : candidates_)
        if (c.selected) chosen.append(c);
    if (chosen.isEmpty()) return;
    startTask(QStringLiteral("photo to cards save"), save(chosen));
}

// The list is taken by value so that it lives in the coroutine itself and stays valid after the
// screen is gone.
QCoro::Task<void> ScreenshotExtractScreen::save(QList<Candidate> chosen) {
    QPointer<ScreenshotExtractScreen> self(this);
    QPointer<FlashcardsService> service = service_;
    // Set before the first wait, so a second tap on the button is turned away by saveSelected.
    saving_ = true;
    refreshSaveButton();
    // The topic and the recognised text are copied out of the members here, because the loop goes
    // on after the screen may have been destroyed.
    const QString topic = topic_.isEmpty() ? QStringLiteral("Custom") : topic_;
    const QString ocr = rawText_;
    int saved = 0;
    for (const Candidate& c : chosen) {
        // The service is looked at again for each card, since it can go away during a wait; the
        // cards already stored still count.
        if (!service) break;
        FlashcardDraft draft;
        draft.front = c.front.trimmed();
        draft.back = c.back.trimmed();
        draft.deckName = QStringLiteral("My cards");
        draft.topic = topic;
        draft.type = c.type;
        draft.tags = c.tags;
        draft.difficulty = c.difficulty;
        draft.ocrText = ocr;
        auto create = service->createCard(draft);
        // The ticked cards are saved through, even when the student leaves meanwhile: each
        // draft holds all it needs, and leaving is not asking to drop the rest.
        const std::optional<QString> id = co_await std::move(create);
        if (id) ++saved;
    }
    // Done before the check on the screen, so cached card lists are dropped even if the student
    // has left. When nothing was stored the cache is still right and stays.
    if (service && saved > 0) service->invalidateCache(QStringLiteral("/flashcards/"));
    if (!self) co_return;
    self->saving_ = false;
    self->refreshSaveButton();
    self->message_ = QStringLiteral("Saved %1 / %2 cards.").arg(saved).arg(chosen.size());
    emit self->savedMessage(self->message_);
    startTask(QStringLiteral("photo to cards saved"),
              BottomToast::showSnackBar(self, self->message_, saved > 0 ? AppTokens::success(self) : AppTokens::danger(self), 3000));
    // One stored card is enough to leave: 2 of 3 closes the page, while 0 of 3 keeps it open with
    // the drafts and ticks intact for another try. The navigator is asked only when the host had
    // nothing to close.
    if (saved > 0 && !kit_host::close(self, true)) {
        // The page result tells the opener that cards were saved, so it closes and reloads.
        if (Navigator* nav = Navigator::of(self)) nav->pop(true);
    }
}

// Derives the button's whole state from the drafts and saving_, so it must be called after either
// changes. With 5 drafts and 3 ticked it reads "Save 3"; with none ticked it reads "Save 0" and is
// inactive; with no drafts it is hidden.
void ScreenshotExtractScreen::refreshSaveButton() {
    saveButton_->setVisible(!candidates_.isEmpty());
    saveButton_->setLabel(saving_ ? QStringLiteral("Saving…") : QStringLiteral("Save %1").arg(tickedCount()));
    saveButton_->setAccessibleName(saveButton_->label());
    saveButton_->setActive(!saving_ && tickedCount() > 0);
}

void ScreenshotExtractScreen::redraw() {
    refreshSaveButton();
    const ContentShownOnExit shown(this);
    QVBoxLayout* column = freshContent(12);
    QWidget* holder = column->parentWidget();
    // Waiting is tested first because candidates_ is empty during a run too, and the picker would
    // otherwise show in its place.
    if (extracting_) showExtracting(column, holder);
    else if (candidates_.isEmpty()) showPicker(column, holder);
    else showCandidates(column, holder);
}

void ScreenshotExtractScreen::showExtracting(QVBoxLayout* column, QWidget* holder) {
    column->addWidget(new PickedPhotoView(image_, 0, holder));
    column->addSpacing(12);
    column->addWidget(new KitSpinner(32, 3, &AppTokens::accent, holder), 0, Qt::AlignHCenter);
    column->addWidget(centred(recall_parts::caption(QStringLiteral("Reading your notes with Claude…"), holder)));
    column->addStretch(1);
}

void ScreenshotExtractScreen::showPicker(QVBoxLayout* column, QWidget* holder) {
    column->addStretch(1);
    column->addWidget(new KitIconView(QStringLiteral("photo_camera"), 96, &AppTokens::accent, holder), 0, Qt::AlignHCenter);
    column->addWidget(centred(
        namedText(QStringLiteral("Photograph notes → AI flashcards"), restyled(&AppTokens::titleMd, 800), holder, QStringLiteral("extractHeading"))));
    column->addWidget(centred(recall_parts::caption(QStringLiteral("Snap a page of notes or a textbook screenshot. We'll OCR it with Claude Vision "
                                                                   "and draft 1–5 flashcards you can edit before saving."),
                                                    holder)));
    if (!error_.isEmpty())
        column->addWidget(centred(namedText(error_, restyled(&AppTokens::body, 700, &AppTokens::danger), holder, QStringLiteral("extractError"))));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* camera = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Camera"), QStringLiteral("photo_camera"),
                                              [this] { pickImage(Source::camera); }, 48, holder);
    camera->setObjectName(QStringLiteral("extractCamera"));
    auto* gallery = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Gallery"), QStringLiteral("photo_library"),
                                               [this] { pickImage(Source::gallery); }, 48, holder);
    gallery->setObjectName(QStringLiteral("extractGallery"));
    buttons->addWidget(camera, 1);
    buttons->addWidget(gallery, 1);
    column->addLayout(buttons);
    column->addStretch(2);
    // Keyboard focus starts on Camera each time this view is built, so after a failed photo
    // another can be picked straight away.
    camera->setFocus();
}

void ScreenshotExtractScreen::showCandidates(QVBoxLayout* column, QWidget* holder) {
    PageScroll page = PageScroll::make(holder, QMargins(0, 0, 0, 16), 10);
    column->addWidget(page.area, 1);
    page.column->addWidget(new PickedPhotoView(image_, kReviewPhotoHeight, page.body));
    if (!topic_.isEmpty())
        page.column->addWidget(recall_parts::pill(QStringLiteral("sell"), QStringLiteral("Topic: ") + topic_, page.body, QStringLiteral("extractTopic")), 0,
                               Qt::AlignLeft);
    page.column->addWidget(recall_parts::caption(
        QStringLiteral("%1 cards").arg(candidates_.size()) + QStringLiteral(" drafted. Tick the ones to keep, edit anything that needs fixing, then tap Save."), page.body));
    for (int i = 0; i < candidates_.size(); ++i) {
        auto* row = new ExtractCandidateRow(candidates_[i], page.body);
        // The handlers write into candidates_ by index, so the list must keep its order and length
        // while these rows exist; a new list has to be followed by redraw. A tick refreshes just
        // the button, as a full redraw would replace the rows while the student is editing them.
        connect(row, &ExtractCandidateRow::toggled, this, [this, i](bool on) {
            candidates_[i].selected = on;
            refreshSaveButton();
        });
        connect(row, &ExtractCandidateRow::typePicked, this, [this, i](const QString& type) { candidates_[i].type = type; });
        connect(row, &ExtractCandidateRow::frontEdited, this, [this, i](const QString& text) { candidates_[i].front = text; });
        connect(row, &ExtractCandidateRow::backEdited, this, [this, i](const QString& text) { candidates_[i].back = text; });
        page.column->addWidget(row);
    }
    page.column->addStretch(1);
}
