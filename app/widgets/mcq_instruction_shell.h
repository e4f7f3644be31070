#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class KitText;
class QVBoxLayout;
namespace sheet_parts { class CtaButton; }

// One key number of the hero card ("questions" 50, "per Q" +4 …).
struct APP_EXPORT InstructionStat {
    QString icon;
    QString label;
    QString value;
};

// One instruction line; an emphasised rule is drawn as a warning. The badge shows the icon when
// there is one, otherwise the rule's 1-based number.
struct APP_EXPORT InstructionRule {
    QString text;
    bool emphasis = false;
    QString icon;
};

// The page before an attempt starts: a top bar with a back button, a hero card with the test's
// name and key numbers, the numbered instructions, the caller's extra block, an optional
// "I have read the instructions." check, and a start button fixed at the bottom that works
// only while nothing is loading and (when asked for) the check is ticked. Tab reaches the start
// last, after the check; Enter that no control takes starts.
class APP_EXPORT McqInstructionShell : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title;
        QString heading;
        std::optional<QString> subtitle;
        QList<InstructionStat> stats;
        QList<InstructionRule> rules;
        std::function<void()> onStart;
        QString startLabel;
        bool isLoading = false;
        std::optional<QColor> accentColor;  // tints the hero card and the stat tiles
        bool requireAcknowledgement = false;
        QWidget* extra = nullptr;  // ownership passes to the shell
    };

    explicit McqInstructionShell(Props props, QWidget* parent = nullptr);

    // New content from the caller; the acknowledgement is kept.
    void setProps(Props props);
    void setLoading(bool loading);
    const Props& props() const { return props_; }

    bool acknowledged() const { return acknowledged_; }
    // Flips the acknowledgement (a tap on its row).
    void toggleAcknowledged();
    bool canStart() const;

    sheet_parts::CtaButton* startButton() const { return start_; }
    // The top bar's title text (the caller's `title`, kept current by `setProps`).
    QString titleText() const;
    QWidget* acknowledgementRow() const { return ackRow_; }
    QWidget* statRow() const { return statRow_; }
    QList<QWidget*> ruleBadges() const { return ruleBadges_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void refreshStart();
    void orderStartLast();
    void start();
    QWidget* buildTopBar();
    QWidget* buildHero(QWidget* parent);
    QWidget* buildRules(QWidget* parent);
    QWidget* buildAcknowledgement(QWidget* parent);

    Props props_;
    bool acknowledged_ = false;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    sheet_parts::CtaButton* start_ = nullptr;
    KitText* title_ = nullptr;
    QPointer<QWidget> ackRow_;
    QPointer<QWidget> statRow_;
    QList<QWidget*> ruleBadges_;
};
