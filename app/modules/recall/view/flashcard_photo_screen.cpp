/*
 * Turns a picture of notes into flashcards in two stages, extraction and saving, each a coroutine
 * started from a button. pick() leads through run() and extract(), which fill candidates_,
 * rawText_, topic_ and error_; redraw() then builds the page from those fields. saveSelected()
 * matches the check boxes in ticks_ to candidates_ by index and hands copies to save(). The flags
 * extracting_ and saving_ keep a new pick from starting during either stage. Because the screen
 * can be destroyed during a wait, the coroutines check a QPointer to it before touching its
 * members again.
 */
#include "app/modules/recall/view/flashcard_photo_screen.h"

#include "app/shell/navigator.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QImageReader>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/rounded_box.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

// The default picker asks the host over the file selector channel and ignores the widget it is
// given. A reply that holds no string converts to an empty one, which run() takes as a cancelled
// pick.
QCoro::Task<QString> photoHostPicker(QWidget*) {
    const engine::MethodChannel files(QString::fromLatin1(engine::channels::kFileSelector));
    const QVariantMap images{{QStringLiteral("label"), QStringLiteral("Images")},
                             {QStringLiteral("extensions"), QVariantList{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")}}};
    auto open = files.invoke(QStringLiteral("openFile"), QVariantMap{{QStringLiteral("acceptedTypeGroups"), QVariantList{images}}});
    const QVariant picked = co_await std::move(open);
    co_return picked.toString();
}

}  // namespace

FlashcardPhotoScreen::FlashcardPhotoScreen(FlashcardsService* service, Picker picker, QWidget* parent)
    : RecallPage(QStringLiteral("Cards from a photo"), parent), service_(service), picker_(picker ? std::move(picker) : Picker(&photoHostPicker)) {
    setObjectName(QStringLiteral("FlashcardPhotoScreen"));
    redraw();
}

std::optional<QPair<QByteArray, QString>> FlashcardPhotoScreen::encode(const QString& path) {
    QImageReader reader(path);
    // Applies the orientation stored in the photo while reading, so the width measured below is
    // that of the upright picture.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    // Only shrinks, keeping the proportions: 4000 x 3000 becomes 1600 x 1200, while a picture 1200
    // wide is left as it is.
    if (image.width() > kMaxWidth) image = image.scaledToWidth(kMaxWidth, Qt::SmoothTransformation);
    // The output format follows the file name, not the decoded content, and the media type
    // returned below uses the same flag so that the two agree. A quality of -1 asks Qt for its
    // default.
    const bool png = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, png ? "PNG" : "JPEG", png ? -1 : 85)) return std::nullopt;
    return QPair<QByteArray, QString>{bytes, png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg")};
}

// Turns the service's error codes into sentences for the student. A code outside the list is shown
// unchanged, and a failure with no code gets the general text.
QString FlashcardPhotoScreen::messageFor(const std::optional<QString>& error) {
    if (!error) return QStringLiteral("Extract failed.");
    if (*error == QLatin1String("daily_cap_reached")) return QStringLiteral("Daily extract limit reached. Try again tomorrow.");
    if (*error == QLatin1String("image_too_large")) return QStringLiteral("Image too large — keep under 8 MB.");
    if (*error == QLatin1String("bad_base64")) return QStringLiteral("Couldn't read that image — try another.");
    if (*error == QLatin1String("invalid_json")) return QStringLiteral("Couldn't parse the AI response. Try again.");
    return *error;
}

void FlashcardPhotoScreen::pick() {
    if (extracting_ || saving_) return;
    startTask(QStringLiteral("flashcard photo pick"), run());
}

// Waits for a path, then starts afresh with it. A picker that throws leaves the path empty and so
// counts as cancelled. The old candidates and messages are cleared only after a path has arrived,
// so cancelling a second pick keeps the cards of the first.
QCoro::Task<void> FlashcardPhotoScreen::run() {
    QPointer<FlashcardPhotoScreen> self(this);
    QString path;
    try {
        auto picking = picker_(this);
        path = co_await std::move(picking);
    } catch (const std::exception&) {
    }
    if (!self || path.isEmpty()) co_return;  // cancelled: nothing changes
    self->candidates_.clear();
    self->rawText_.clear();
    self->topic_.clear();
    self->error_.clear();
    auto extracting = self->extract(path);
    co_await std::move(extracting);
}

QCoro::Task<void> FlashcardPhotoScreen::extract(QString path) {
    QPointer<FlashcardPhotoScreen> self(this);
    // The flag is set before redraw(), which reads it to show the spinner in place of the picker.
    // Each way out that still has a screen must reset it and redraw, or the spinner would stay and
    // pick() would keep refusing.
    extracting_ = true;
    redraw();
    const auto encoded = encode(path);
    if (!encoded) {
        // An unreadable file ends extracting; the picker stays, with the reason under it.
        extracting_ = false;
        error_ = QStringLiteral("Couldn't read that image — try another.");
        redraw();
        co_return;
    }
    FlashcardExtraction result;
    if (QPointer<FlashcardsService> service = service_) {
        auto send = service->extractFromImage(QString::fromLatin1(encoded->first.toBase64()), encoded->second);
        result = co_await std::move(send);
    }
    if (!self) co_return;
    self->extracting_ = false;
    if (result.ok) {
        // A successful reply without data is read as an empty object. The conditional yields a
        // temporary, and binding it to a const reference keeps it alive for the rest of the block.
        const Json& data = result.data ? *result.data : Json::object();
        for (const Json& c : json_kit::asArray(json_kit::valueAt(data, "cards"))) {
            // Entries that are not objects are skipped, so the candidates can be fewer than the
            // entries in the reply.
            if (!c.is_object()) continue;
            Candidate cand{json_kit::textForm(json_kit::valueAt(c, "front")), json_kit::textForm(json_kit::valueAt(c, "back")),
                           json_kit::textForm(json_kit::valueAt(c, "type")), {}, json_kit::textForm(json_kit::valueAt(c, "difficulty"))};
            for (const Json& t : json_kit::asArray(json_kit::valueAt(c, "tags"))) cand.tags << json_kit::textForm(t);
            self->candidates_.append(cand);
        }
        self->rawText_ = json_kit::textForm(json_kit::valueAt(data, "raw_text"));
        self->topic_ = json_kit::textForm(json_kit::valueAt(data, "suggested_topic"));
        // A successful reply with no usable card still needs a message, since the page would
        // otherwise return to the picker without a word.
        if (self->candidates_.isEmpty()) self->error_ = QStringLiteral("No cards extracted — try a clearer photo.");
    } else {
        self->error_ = messageFor(result.error);
    }
    self->redraw();
}

// Relies on redraw() adding one check box per candidate in the same order, so index i means the
// same card in both lists. The chosen cards are copied, which leaves save() independent of later
// changes to candidates_.
void FlashcardPhotoScreen::saveSelected() {
    QList<Candidate> chosen;
    for (int i = 0; i < ticks_.size() && i < candidates_.size(); ++i)
        if (ticks_[i]->isChecked()) chosen.append(candidates_[i]);
    if (chosen.isEmpty() || saving_) return;
    startTask(QStringLiteral("flashcard photo save"), save(chosen));
}

// Creates the cards one after another, each waiting for the one before. A card that gets no id is
// left out of the count but does not stop the rest; if the service goes away the loop ends and the
// cards saved so far are still reported. The list is taken by value because it must outlive the
// caller across the waits.
QCoro::Task<void> FlashcardPhotoScreen::save(QList<Candidate> chosen) {
    QPointer<FlashcardPhotoScreen> self(this);
    QPointer<FlashcardsService> service = service_;
    saving_ = true;
    int saved = 0;
    for (const Candidate& c : chosen) {
        if (!service) break;
        FlashcardDraft draft;
        draft.front = c.front.trimmed();
        draft.back = c.back.trimmed();
        draft.deckName = QStringLiteral("My cards");
        draft.topic = topic_.isEmpty() ? QStringLiteral("Custom") : topic_;
        draft.type = c.type;
        draft.tags = c.tags;
        // An empty difficulty is not copied, so the draft keeps the default it was made with.
        if (!c.difficulty.isEmpty()) draft.difficulty = c.difficulty;
        draft.ocrText = rawText_;
        auto create = service->createCard(draft);
        const std::optional<QString> id = co_await std::move(create);
        if (!self) co_return;
        if (id) ++saved;
    }
    if (!self) co_return;
    self->saving_ = false;
    // Cached flashcard replies are dropped only when at least one card was created, and before the
    // page closes, so that an opener that reloads does not get the old lists.
    if (service && saved > 0) service->invalidateCache(QStringLiteral("/flashcards/"));
    // Gives the count against the number chosen, so three successes out of five read "Saved 3 / 5
    // cards." The toast takes the screen as its context and is therefore started before the screen
    // is closed.
    startTask(QStringLiteral("flashcard photo saved"),
              BottomToast::showSnackBar(self, QStringLiteral("Saved ") + QString::number(saved) + QStringLiteral(" / ") + QString::number(chosen.size()) + QStringLiteral(" cards."),
                                        AppTokens::success(self), 3000));
    // Closing through the host widget is tried first, and the navigator is used only when that
    // reports false. With nothing saved the page stays open, so the student can try again with the
    // same cards.
    if (saved > 0 && !kit_host::close(self, true)) {
        // The page result tells the opener that cards were saved, so it reloads.
        if (Navigator* nav = Navigator::of(self)) nav->pop(true);
    }
}

void FlashcardPhotoScreen::redraw() {
    if (current_) {
        // Hidden at once but deleted later from the event loop, since a button inside the old
        // content may still be handling the click that led here.
        current_->hide();
        current_->deleteLater();
    }
    // These pointers belong to check boxes in the old content and must go with it. They are filled
    // again only when candidates are drawn, so during extraction there is nothing to save.
    ticks_.clear();
    auto* holder = new QWidget(this);
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(10);
    current_ = holder;
    body()->addWidget(holder, 1);
    if (extracting_) {
        hl->addStretch(1);
        hl->addWidget(new KitSpinner(32, 3, &AppTokens::accent, holder), 0, Qt::AlignHCenter);
        auto* t = recall_parts::caption(QStringLiteral("Reading your notes…"), holder);
        t->setAlignment(Qt::AlignHCenter);
        hl->addWidget(t);
        // Twice the stretch below as above places the spinner a third of the way down the free
        // space.
        hl->addStretch(2);
        return;
    }
    auto* picker = recall_parts::card(holder, QStringLiteral("photoPicker"));
    auto* pl = new QVBoxLayout(picker);
    pl->setContentsMargins(16, 16, 16, 16);
    pl->setSpacing(8);
    pl->addWidget(new KitIconView(QStringLiteral("add_a_photo"), 36, &AppTokens::accent, picker), 0, Qt::AlignHCenter);
    auto* line = recall_parts::caption(QStringLiteral("Pick a photo of your notes; the cards on it come out ready to edit."), picker);
    line->setAlignment(Qt::AlignHCenter);
    pl->addWidget(line);
    pl->addWidget(recall_parts::primary(QStringLiteral("Choose photo"), QStringLiteral("image"), [this] { pick(); }, picker, QStringLiteral("photoChoose")));
    if (!error_.isEmpty()) {
        auto* err = recall_parts::text(error_, [](const QObject* c) { return recall_parts::tone(AppTokens::caption(c), AppTokens::danger(c), 700); }, picker, QStringLiteral("photoError"));
        err->setAlignment(Qt::AlignHCenter);
        pl->addWidget(err);
    }
    hl->addWidget(picker);
    if (candidates_.isEmpty()) {
        hl->addStretch(1);
        return;
    }
    PageScroll page = PageScroll::make(holder, QMargins(0, 0, 0, 0), 8);
    hl->addWidget(page.area, 1);
    for (const Candidate& c : candidates_) {
        auto* row = recall_parts::card(page.body, QStringLiteral("photoCandidate"));
        auto* rl = new QVBoxLayout(row);
        rl->setContentsMargins(12, 10, 12, 10);
        auto* tick = new QCheckBox(c.front, row);
        // Every card starts ticked, and a rebuild ticks them all again because the choice lives
        // only in the check boxes.
        tick->setChecked(true);
        tick->setAccessibleName(QStringLiteral("Keep card: ") + c.front);
        ticks_.append(tick);
        rl->addWidget(tick);
        rl->addWidget(recall_parts::caption(c.back, row));
        page.column->addWidget(row);
    }
    page.column->addStretch(1);
    hl->addWidget(recall_parts::primary(QStringLiteral("Save selected"), QStringLiteral("check"), [this] { saveSelected(); }, holder, QStringLiteral("photoSave")));
}
