/*
 * Builds the compact panels for a lecture's summary, concepts, notes, textbook comparison and
 * quiz. Each builder returns a placeholder when it has nothing to show, and otherwise fills a
 * column with boxes and rows. Rows that lead into the lecture call the Jump function with seconds
 * and do nothing when it is empty. Most panels are fixed once built, but two change afterwards.
 * The concepts panel polls the player's position to move its highlight, and the quiz keeps its
 * answers and swaps in a new card when a question is answered.
 */
#include "app/modules/video_player/view/video_inline_panels.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/video_ai_rules.h"
#include "app/modules/video_player/store/video_player_rules.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace video_inline_panels {

namespace {

namespace vip = video_view_parts;

// `base` with its lines spaced `height` times the type size: long summaries and questions read
// easier with more air between their lines than a caption needs.
KitText::StyleFor inlineSpaced(KitText::StyleFor base, double height) {
    return [base, height](const QObject* o) {
        TextStyle s = base(o);
        s.height = height;
        return s;
    };
}

// A box on one of the soft fills with an outline of its own.
RoundedBox* inlineSoftBox(ColorRole fill, ColorRole edge, QWidget* parent) { return new RoundedBox(std::move(fill), std::move(edge), 8, parent); }

// For soft boxes that should show no outline: the box still gets an edge colour, but a fully
// transparent one.
QColor inlineNoEdge(const QObject*) { return QColor(Qt::transparent); }

// The column becomes the panel's own layout, so the panel must not have one yet. The shared
// margins and spacing keep the panels aligned with each other.
QVBoxLayout* inlineColumn(QWidget* panel, const QString& name) {
    panel->setObjectName(name);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s8);
    column->setSpacing(Space::s4);
    return column;
}

// The placeholder carries the same object name as the filled panel it stands for, so a lookup by
// that name finds either. The text inside, named "inlineEmpty", tells them apart.
QWidget* inlineEmpty(QWidget* parent, const QString& name, const QString& message) {
    auto* panel = new QWidget(parent);
    QVBoxLayout* column = inlineColumn(panel, name);
    auto* text = vip::text(message, vip::muted(&AppTokens::caption), panel);
    text->setObjectName(QStringLiteral("inlineEmpty"));
    column->addWidget(text, 0, Qt::AlignHCenter);
    return panel;
}

// A time code in a column of its own width, so "0:00" and "12:00" rows start their titles at
// the same place.
KitText* inlineTimecode(qint64 seconds, VideoTone tone, QWidget* parent) {
    auto* code = vip::text(formatTimecode(seconds), vip::in(&AppTokens::caption, tone), parent, 1);
    // Measured in the caption font the code is drawn with. It is a minimum and not a fixed width,
    // so a code longer than "00:00" widens its own row instead of being cut.
    code->setMinimumWidth(QFontMetrics(AppTokens::caption(parent).font).horizontalAdvance(QStringLiteral("00:00")) + Space::s2);
    return code;
}

// A row that jumps: the time code and the text beside it (`weight`: the text's, 0 for the body's).
QWidget* inlineJumpRow(QWidget* parent, qint64 seconds, const QString& title, const QString& line, const Jump& jump, VideoTone timeTone,
                       const QString& name, int weight = 0) {
    // The row's label joins title and time: "Preload" at 720 seconds reads "Preload at 12:00". The
    // handler copies the function and the seconds, since it runs after the caller's loop has
    // ended.
    auto* row = new VideoTapRow(title + QStringLiteral(" at ") + formatTimecode(seconds), [jump, seconds] { if (jump) jump(seconds); }, parent, 8);
    row->setObjectName(name);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(Space::s6, Space::s4, Space::s6, Space::s4);
    l->addWidget(inlineTimecode(seconds, timeTone, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    // Weight 0 leaves the body style as it is, which the notes use; the concepts pass 600 for a
    // plain row and 800 for the marked one.
    KitText::StyleFor style = &AppTokens::body;
    if (weight > 0) style = [weight](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), weight); };
    texts->addWidget(vip::text(title, style, row, 3));
    if (!line.isEmpty()) texts->addWidget(vip::text(line, vip::muted(&AppTokens::caption), row, 3));
    l->addLayout(texts, 1);
    return row;
}

// The inline quiz: per question a card that is built again once it is answered.
class InlineQuiz : public QWidget {
public:
    InlineQuiz(QList<VideoQuiz> questions, Jump jump, QWidget* parent) : QWidget(parent), questions_(std::move(questions)), jump_(std::move(jump)) {
        column_ = inlineColumn(this, QStringLiteral("inlineQuiz"));
        // Cards are added in question order, so cards_[q] belongs to questions_[q]. answer()
        // relies on that index.
        for (int q = 0; q < questions_.size(); ++q) {
            cards_ << card(q);
            column_->addWidget(cards_.last());
        }
    }

private:
    void answer(int q, int o) {
        // The first answer is final: a second tap on the same question, even one that was already
        // under way, changes nothing.
        if (chosen_.contains(q)) return;
        // Must come before card(q) is called, because card() looks in chosen_ to decide whether to
        // draw the open or the answered form.
        chosen_.insert(q, o);
        QWidget* old = cards_[q];
        cards_[q] = card(q);
        column_->replaceWidget(old, cards_[q]);
        old->hide();
        // The tap being handled came from a row inside the old card, so deleting the card here
        // would destroy that row while its handler is still running. It is hidden at once and
        // deleted later from the event loop.
        old->deleteLater();
    }
    // Draws one question entirely from questions_ and chosen_. Unanswered, its options can be
    // tapped; answered, they are marked and followed by the explanation, the jump and the verdict.
    // It does not add the card to the column, which is left to the constructor and answer().
    QWidget* card(int q) {
        const VideoQuiz& quiz = questions_[q];
        // The contains() test keeps "not answered" apart from "option 0 chosen"; value(q) alone
        // would return 0 for both.
        const std::optional<int> chosen = chosen_.contains(q) ? std::optional<int>(chosen_.value(q)) : std::nullopt;
        auto* box = vip::tintedBox(&AppTokens::border, 0.0, 1.0, 10, this);
        box->setObjectName(QStringLiteral("inlineQuizCard"));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
        auto* head = new QHBoxLayout();
        // The question's number, white on an accent circle.
        auto* badge = new RoundedBox(&AppTokens::accent, &AppTokens::accent, Space::s12, box);
        badge->setObjectName(QStringLiteral("inlineQuizNumber"));
        // The side is twice the corner radius given above, which makes the square a circle.
        badge->setFixedSize(Space::s24, Space::s24);
        auto* bl = new QHBoxLayout(badge);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->addWidget(vip::text(QString::number(q + 1), vip::in(&AppTokens::caption, [](const QObject*) { return QColor(Qt::white); }), badge, 1),
                      0, Qt::AlignCenter);
        head->addWidget(badge, 0, Qt::AlignTop);
        head->addWidget(vip::text(quiz.question, inlineSpaced(&AppTokens::titleSm, 1.35), box), 1);
        column->addLayout(head);
        for (int o = 0; o < quiz.options.size(); ++o) {
            // This single mark decides the option's frame, object name, icon and text weight, so
            // the four cannot disagree.
            const video_ai_rules::QuizMark mark = video_ai_rules::inlineQuizMark(quiz, o, chosen);
            VideoTone tone = mark == video_ai_rules::QuizMark::correct ? &AppTokens::success
                             : mark == video_ai_rules::QuizMark::wrongChoice ? &AppTokens::danger : &AppTokens::border;
            // Unmarked options sit on the second surface inside a border; a marked one takes its tone.
            QWidget* frame = mark == video_ai_rules::QuizMark::plain     ? inlineSoftBox(&AppTokens::surface2, &AppTokens::border, box)
                             : mark == video_ai_rules::QuizMark::correct ? inlineSoftBox(&AppTokens::successSoft, &AppTokens::success, box)
                                                                         : inlineSoftBox(&AppTokens::dangerSoft, &AppTokens::danger, box);
            frame->setObjectName(mark == video_ai_rules::QuizMark::correct ? QStringLiteral("inlineOptionCorrect")
                                 : mark == video_ai_rules::QuizMark::wrongChoice ? QStringLiteral("inlineOptionWrong") : QStringLiteral("inlineOption"));
            auto* fl = new QVBoxLayout(frame);
            fl->setContentsMargins(0, 0, 0, 0);
            std::function<void()> onTap;
            // Once the question is answered the handler stays empty, so the rebuilt options no
            // longer react. Capturing this is sound because the rows are descendants of the quiz
            // and go with it.
            if (!chosen) onTap = [this, q, o] { answer(q, o); };
            auto* row = new VideoTapRow(quiz.options[o].text, onTap, frame, 8);
            row->setObjectName(QStringLiteral("inlineQuizOption"));
            auto* rl = new QHBoxLayout(row);
            rl->setContentsMargins(Space::s6, Space::s4, Space::s6, Space::s4);
            const QString icon = mark == video_ai_rules::QuizMark::correct ? QStringLiteral("check_circle")
                                 : mark == video_ai_rules::QuizMark::wrongChoice ? QStringLiteral("cancel") : QStringLiteral("radio_button_unchecked");
            // For an unmarked option, tone holds the border colour; the icon takes the muted text
            // colour instead.
            rl->addWidget(new KitIconView(icon, 16, mark == video_ai_rules::QuizMark::plain ? &AppTokens::muted : tone, row));
            // Medium before the answer, extra-bold on the correct option after it.
            const int weight = mark == video_ai_rules::QuizMark::correct ? 800 : 500;
            rl->addWidget(vip::text(quiz.options[o].text, [weight](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), weight); }, row), 1);
            fl->addWidget(row);
            column->addWidget(frame);
        }
        if (chosen) {
            if (!quiz.explanation.isEmpty()) {
                auto* why = inlineSoftBox(&AppTokens::accentSoft, &inlineNoEdge, box);
                why->setObjectName(QStringLiteral("inlineExplanation"));
                auto* wl = new QVBoxLayout(why);
                wl->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
                wl->addWidget(vip::text(quiz.explanation, &AppTokens::caption, why));
                column->addWidget(why);
            }
            // Zero stands for no known source, so the button appears only from second 1 on.
            if (quiz.sourceSeconds > 0) {
                const QString label = QStringLiteral("Jump to ") + formatTimecode(quiz.sourceSeconds);
                auto* go = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, label, QStringLiteral("play_arrow"),
                                                      [j = jump_, s = quiz.sourceSeconds] { if (j) j(s); }, 32, box);
                go->setAccessibleName(label);
                column->addWidget(go, 0, Qt::AlignLeft);
            }
            // Puts the chosen option through the same rule that marked the options above. The
            // verdict therefore says "Correct." exactly when the chosen option carries the correct
            // mark.
            const bool right = video_ai_rules::inlineQuizMark(quiz, *chosen, chosen) == video_ai_rules::QuizMark::correct;
            auto* verdict = vip::text(right ? QStringLiteral("Correct.") : QStringLiteral("Not quite."),
                                      vip::in(&AppTokens::caption, right ? &AppTokens::success : &AppTokens::danger), box);
            verdict->setObjectName(QStringLiteral("inlineVerdict"));
            column->addWidget(verdict);
        }
        return box;
    }

    QList<VideoQuiz> questions_;
    Jump jump_;
    // Question index to chosen option index; a question without an entry is still open. Entries
    // are added by answer() and not removed, so answers last as long as this widget.
    QHash<int, int> chosen_;
    // The card now on show for each question, at the question's index.
    QList<QWidget*> cards_;
    QVBoxLayout* column_ = nullptr;
};

}  // namespace

QString formatTimecode(qint64 seconds) { return video_player_rules::formatSeconds(seconds); }

QWidget* summary(const QString& text, const QList<VideoChapterSummary>& chapters, QWidget* parent) {
    // The placeholder needs both parts missing. A text without chapters, or chapters without a
    // text, still gives a real panel with just that part.
    if (text.isEmpty() && chapters.isEmpty()) return inlineEmpty(parent, QStringLiteral("inlineSummary"), QStringLiteral("Summary not generated yet for this video."));
    auto* panel = new QWidget(parent);
    QVBoxLayout* column = inlineColumn(panel, QStringLiteral("inlineSummary"));
    if (!text.isEmpty()) {
        auto* box = inlineSoftBox(&AppTokens::accentSoft, &inlineNoEdge, panel);
        box->setObjectName(QStringLiteral("inlineSummaryText"));
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
        bl->addWidget(vip::text(text, inlineSpaced(&AppTokens::body, 1.5), box));
        column->addWidget(box);
    }
    if (!chapters.isEmpty()) {
        column->addWidget(vip::text(QStringLiteral("CHAPTER SUMMARIES"), vip::muted(&AppTokens::overline), panel));
        for (const VideoChapterSummary& c : chapters) {
            // A plain widget and not a tap row: this builder receives no Jump, so the time code
            // here only informs.
            auto* row = new QWidget(panel);
            auto* rl = new QHBoxLayout(row);
            rl->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
            rl->addWidget(inlineTimecode(c.seconds, &AppTokens::accent, row), 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout();
            texts->addWidget(vip::text(c.chapterTitle, [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 800); }, row, 2));
            if (!c.summary.isEmpty()) texts->addWidget(vip::text(c.summary, vip::muted(&AppTokens::caption), row, 3));
            rl->addLayout(texts, 1);
            column->addWidget(row);
        }
    }
    return panel;
}

QWidget* concepts(const QList<VideoConcept>& timeline, Now now, Jump jump, QWidget* parent) {
    if (timeline.isEmpty()) return inlineEmpty(parent, QStringLiteral("inlineConcepts"), QStringLiteral("No concept timeline for this video."));
    auto* panel = new QWidget(parent);
    QVBoxLayout* column = inlineColumn(panel, QStringLiteral("inlineConcepts"));
    // Each concept has its plain row and its marked row; the one taught now shows the marked one.
    QList<QPair<QWidget*, QWidget*>> rows;
    for (const VideoConcept& c : timeline) {
        // The concept taught now is extra-bold, the others semi-bold.
        QWidget* plain = inlineJumpRow(panel, c.seconds, c.conceptName, c.oneLiner, jump, &AppTokens::muted, QStringLiteral("inlineConcept"), 600);
        // The marked row is the same jump row inside a soft box, edged at 40 % of the accent and
        // followed by a play icon. It jumps to the same second as its plain twin.
        auto* active = inlineSoftBox(&AppTokens::accentSoft, [](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.4); }, panel);
        active->setObjectName(QStringLiteral("inlineConceptActive"));
        auto* al = new QHBoxLayout(active);
        al->setContentsMargins(0, 0, 0, 0);
        al->addWidget(inlineJumpRow(active, c.seconds, c.conceptName, c.oneLiner, jump, &AppTokens::accent, QStringLiteral("inlineConcept"), 800), 1);
        al->addWidget(new KitIconView(QStringLiteral("play_arrow"), 16, &AppTokens::accent, active));
        // Both rows take neighbouring places in the column. A hidden widget takes no room in a
        // layout, so switching between them keeps the concept where it was.
        column->addWidget(plain);
        column->addWidget(active);
        rows.append(qMakePair(plain, static_cast<QWidget*>(active)));
    }
    // Copies the lists and the position function, since the timer calls it after concepts() has
    // returned. rows[i] and timeline[i] describe the same concept, as one pair was appended per
    // entry. Without a position function the time counts as 0.
    auto mark = [rows, timeline, now] {
        const qint64 at = now ? now() : 0;
        for (int i = 0; i < rows.size(); ++i) {
            const bool active = video_ai_rules::inlineConceptActive(timeline[i], at);
            rows[i].first->setVisible(!active);
            rows[i].second->setVisible(active);
        }
    };
    // Run once by hand before the timer starts; otherwise both rows of each concept would stand
    // there until the first tick 100 ms later.
    mark();
    auto* timer = new QTimer(panel);
    timer->setInterval(100);  // as often as the player's position is shown
    // The panel is both the timer's parent and the connection's context. Ticks end when it is
    // destroyed, so the row pointers held by mark are not used after their rows are gone.
    QObject::connect(timer, &QTimer::timeout, panel, mark);
    timer->start();
    return panel;
}

QWidget* notes(const QList<VideoAutoNote>& items, Jump jump, QWidget* parent) {
    if (items.isEmpty()) return inlineEmpty(parent, QStringLiteral("inlineNotes"), QStringLiteral("No section notes for this video."));
    auto* panel = new QWidget(parent);
    QVBoxLayout* column = inlineColumn(panel, QStringLiteral("inlineNotes"));
    for (const VideoAutoNote& n : items) {
        auto* card = vip::tintedBox(&AppTokens::border, 0.0, 1.0, 8, panel);
        auto* cl = new QVBoxLayout(card);
        cl->setContentsMargins(0, 0, 0, 0);
        // The note's text takes the title's place and the second line stays empty, so the row
        // shows the time code and the text alone.
        cl->addWidget(inlineJumpRow(card, n.seconds, n.text, QString(), jump, &AppTokens::accent, QStringLiteral("inlineNote")));
        column->addWidget(card);
    }
    return panel;
}

QWidget* lectureVsNotes(const VideoLectureVsTextbook& c, QWidget* parent) {
    // One filled list is enough for a real panel; the placeholder comes only when all three are
    // empty.
    if (c.uniqueToLecture.isEmpty() && c.standardContent.isEmpty() && c.missingFromLecture.isEmpty())
        return inlineEmpty(parent, QStringLiteral("inlineLectureVsNotes"), QStringLiteral("No comparison data for this video."));
    auto* panel = new QWidget(parent);
    QVBoxLayout* column = inlineColumn(panel, QStringLiteral("inlineLectureVsNotes"));
    // The order here is the order on screen. A further section needs just one more entry with its
    // label, tone and items, plus its list in the emptiness test above.
    const QList<std::tuple<QString, VideoTone, QStringList>> sections{{QStringLiteral("UNIQUE TO LECTURE"), &AppTokens::accent, c.uniqueToLecture},
                                                                      {QStringLiteral("STANDARD TEXTBOOK"), &AppTokens::success, c.standardContent},
                                                                      {QStringLiteral("MISSING FROM LECTURE"), &AppTokens::warning, c.missingFromLecture}};
    for (const auto& [label, tone, items] : sections) {
        // Skips the heading too, so no label stands over an empty list.
        if (items.isEmpty()) continue;
        auto* heading = vip::text(QStringLiteral("● ") + label, vip::in(&AppTokens::overline, tone), panel);
        heading->setObjectName(QStringLiteral("inlineCompareSection"));
        column->addWidget(heading);
        // Each item under its label, led by a bullet in the section's colour.
        for (const QString& item : items) {
            // A layout cannot be a widget's parent, so bullet and text are created under the
            // panel; the row only places them and joins the column below.
            auto* row = new QHBoxLayout();
            row->setContentsMargins(Space::s12, 0, 0, 0);
            row->setSpacing(Space::s6);
            auto* bullet = vip::text(QStringLiteral("•"), vip::in(&AppTokens::caption, tone), panel, 1);
            bullet->setObjectName(QStringLiteral("inlineCompareBullet"));
            row->addWidget(bullet, 0, Qt::AlignTop);
            row->addWidget(vip::text(item, &AppTokens::caption, panel), 1);
            column->addLayout(row);
        }
    }
    return panel;
}

QWidget* quiz(const QList<VideoQuiz>& questions, Jump jump, QWidget* parent) {
    if (questions.isEmpty()) return inlineEmpty(parent, QStringLiteral("inlineQuiz"), QStringLiteral("No quiz questions for this video."));
    // The widget names itself "inlineQuiz", the name the placeholder above uses. Answers live in
    // this object, so a quiz built anew starts with no question answered.
    return new InlineQuiz(questions, std::move(jump), parent);
}

}  // namespace video_inline_panels
