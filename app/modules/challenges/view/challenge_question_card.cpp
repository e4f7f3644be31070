/*
 * Builds the whole card in the constructor as a single column, in reading order, and paints its
 * rounded ground behind the child widgets. The style decides which parts a question contributes.
 * The answer state is read once, while the option rows are made, and taps leave through the
 * callback handed to each row.
 */
#include "app/modules/challenges/view/challenge_question_card.h"

#include <QPainter>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/challenges/store/challenge_log.h"
#include "app/modules/challenges/view/challenge_image.h"
#include "app/modules/challenges/view/challenge_option_row.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/smart_question_content.h"

ChallengeQuestionCard::ChallengeQuestionCard(const ChallengeQuestion& question, std::optional<QString> selected, bool answered, bool revealing,
                                             std::function<void(QString)> onPick, QWidget* parent, Style style)
    : QWidget(parent) {
    const bool full = style == Style::full;
    setObjectName(QStringLiteral("challengeQuestionCard"));
    // One environment serves the stem and the tables; its image loader also goes to the stem
    // pictures and the option rows.
    const ContentEnv env{ImageLoader::of(parent), nullptr};
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);
    if (full && !question.mcqDisplayId.isEmpty()) {
        // The id as it came, in accent on an accent-soft pill.
        auto* pill = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, {}, 10, this);
        pill->setObjectName(QStringLiteral("mcqIdPill"));
        auto* pl = new QHBoxLayout(pill);
        pl->setContentsMargins(10, 3, 10, 3);
        pl->addWidget(challenge_view::text(question.mcqDisplayId,
                                           [](const QObject* c) { return challenge_view::tinted(c, &AppTokens::overline, &AppTokens::accent); }, pill,
                                           QStringLiteral("mcqIdBadge")));
        col->addWidget(pill, 0, Qt::AlignLeft);
    }
    auto* stem = new SmartQuestionContent(full ? question.textDisplay() : question.questionText, full ? 16 : 15, env, this);
    stem->setObjectName(QStringLiteral("challengeStem"));
    col->addWidget(stem);
    // In the plain style the list is empty, so the loop does not run even when the question has
    // images.
    for (const QString& url : full ? question.images : QStringList()) {
        qCInfo(lcChallenge).noquote() << "ChallengeQuestionCard.stemImage url=" + url;
        col->addWidget(new ChallengeImage(ChallengeImage::Kind::stem, url, env.images, this));
    }
    if (full && !question.tables.isEmpty()) col->addWidget(new QuestionTablesBlock(question.tables, env, this));
    // This only shows the words: no timer starts here, and rows() stays empty.
    if (question.options.isEmpty()) {
        col->addWidget(challenge_view::text(QStringLiteral("⚠ This question has no options. Skipping in 2s…"),
                                            [](const QObject* c) { return challenge_view::tinted(c, &AppTokens::body, &AppTokens::warning); }, this,
                                            QStringLiteral("noOptionsLine")));
    }
    // Taken by value, so clearing the picture below leaves the caller's question as it was.
    for (ChallengeOption o : question.options) {
        if (!full) o.imageUrl.clear();  // the plain card shows no option pictures
        auto* row = new ChallengeOptionRow(o, ChallengeOptionRow::lookFor(o.label, selected, question.correctOption, revealing), answered, onPick, this,
                                           env.images, full);
        // Same order as question.options. The card is each row's Qt parent and deletes it; the
        // list only points.
        rows_.append(row);
        col->addWidget(row);
    }
}

void ChallengeQuestionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1 px pen is centred on its path, so the half-pixel inset keeps the whole border inside.
    // At a width of 300 the path runs from 0.5 to 299.5 and the stroke covers 0 to 300.
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}
