/*
 * Turns an optional mock exam record into a card of labelled rows, leaving out those the record
 * has no figures for. lines() makes every decision about content and returns plain strings, and
 * the constructor only lays them out. make() is the way in when the record may be absent. The
 * position row is always present, so a card that exists is never empty.
 */
#include "app/widgets/insight_cards/mock_context_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

QList<MockContextCard::Line> MockContextCard::lines(const MockContext& m) {
    QList<Line> out;
    QString position = m.examName;
    // Section and number appear only together; otherwise the exam name stands alone. With an
    // unknown section total the text ends "Q12 of ?".
    if (m.sectionLabel && m.positionInExam)
        // Joined piece by piece: the label is the server's text, and a chained arg() would read a
        // "%2" inside it as a place for the numbers that follow.
        position += QStringLiteral(" · Section ") + *m.sectionLabel + QStringLiteral(" · Q") + QString::number(*m.positionInExam) + QStringLiteral(" of ") +
                    (m.totalInSection ? QString::number(*m.totalInSection) : QStringLiteral("?"));
    out.append({QStringLiteral("bookmark"), QStringLiteral("Position"), position});
    // Either figure is enough: a question worth 0 in a paper of 800 still gets its row.
    if (m.marksForQuestion > 0 || m.totalMarks > 0) {
        QString impact = QStringLiteral("+%1 if correct ").arg(m.marksForQuestion);
        // The stored loss is a positive amount and the minus sign comes from the text. Each piece
        // ends in a space, so this one can drop out without spoiling the join.
        if (m.marksLostOnWrong > 0) impact += QStringLiteral("· -%1 on wrong ").arg(m.marksLostOnWrong);
        impact += QStringLiteral("· You: %1 / %2").arg(m.mymark).arg(m.totalMarks);
        out.append({QStringLiteral("bar_chart"), QStringLiteral("Rank Impact"), impact});
    }
    // The average time only extends the accuracy text; without an accuracy there is no row.
    if (m.toppersAccuracyPct) {
        QString top = insight_format::whole(*m.toppersAccuracyPct) + QStringLiteral("% accuracy");
        // Stays in seconds at any length: 90,000 ms reads "90s avg", where
        // insight_format::duration() would give "1m30s".
        if (m.toppersAvgTimeMs) top += QStringLiteral(" · %1s avg").arg(qint64(std::round(double(*m.toppersAvgTimeMs) / 1000.0)));
        out.append({QStringLiteral("emoji_events"), QStringLiteral("How Top 10 Did"), top});
    }
    // A gap without either percentage makes no row.
    if (m.topicPracticePct || m.topicMockPct) {
        QStringList parts;
        if (m.topicPracticePct) parts << QStringLiteral("Practice ") + insight_format::whole(*m.topicPracticePct) + QLatin1Char('%');
        if (m.topicMockPct) parts << QStringLiteral("Mock ") + insight_format::whole(*m.topicMockPct) + QLatin1Char('%');
        if (m.practiceMockGapPct && *m.practiceMockGapPct > 0) parts << QStringLiteral("gap ") + insight_format::whole(*m.practiceMockGapPct) + QLatin1Char('%');
        // Joining a list puts separators only between the parts present: 71, 64 and a gap of 7
        // read "Practice 71% · Mock 64% · gap 7%".
        out.append({QStringLiteral("compare_arrows"), QStringLiteral("Practice vs Mock"), parts.join(QStringLiteral(" · "))});
    }
    return out;
}

// Returns null when there is no context, so the caller must check before adding the card to a
// layout.
MockContextCard* MockContextCard::make(const std::optional<MockContext>& context, QWidget* parent) {
    if (!context) return nullptr;
    return new MockContextCard(*context, parent);
}

// 🏅 Mock Context
// ⌑ Position      Grand Test 3 · Section B · Q12 of 50
// ─────────────
// ▥ Rank Impact   +4 if correct · -1 on wrong · You: 212 / 800
MockContextCard::MockContextCard(const MockContext& m, QWidget* parent) : InsightCardFrame(parent) {
    setObjectName(QStringLiteral("MockContextCard"));
    // The rows belong to the frame's painted inner box, the widget that carries the body layout.
    QWidget* box = body()->parentWidget();
    addHeader(QStringLiteral("military_tech"), QStringLiteral("Mock Context"));
    body()->addSpacing(6);
    const QList<Line> all = lines(m);
    for (int i = 0; i < all.size(); ++i) {
        if (i > 0) addDivider();
        auto* row = new QWidget(box);
        row->setObjectName(QStringLiteral("MockContextLine"));
        // Label and value are joined into one name, so the row can be announced as a whole.
        row->setAccessibleName(all[i].label + QStringLiteral(": ") + all[i].value);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 2, 0, 2);
        line->setSpacing(8);
        line->addWidget(new KitIconView(all[i].icon, 16, &AppTokens::muted, row), 0, Qt::AlignTop);
        auto* label = new KitText(all[i].label, [](const QObject* c) { return insight_style::caption(c, 700, AppTokens::muted(c)); }, row);
        // Each row has its own layout, so the fixed label width is what lines the values up in a
        // column.
        label->setFixedWidth(110);
        line->addWidget(label, 0, Qt::AlignTop);
        auto* value = new KitText(all[i].value, [](const QObject* c) { return insight_style::caption(c, 600, AppTokens::ink(c)); }, row);
        value->setObjectName(QStringLiteral("MockContextValue"));
        line->addWidget(value, 1);
        body()->addWidget(row);
    }
}
