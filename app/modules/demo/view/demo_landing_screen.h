#pragma once
#include <QCoroTask>
#include <QVariantMap>
#include <QWidget>

#include "app/core/route_types.h"

class QVBoxLayout;
class KitText;
namespace sheet_parts { class CtaButton; }

// One sample question: stem, up to five lettered options, and a reveal of the answer and the
// explanation. Nothing is scored or sent.
class DemoMcqCard : public QWidget {
    Q_OBJECT
public:
    explicit DemoMcqCard(QVariantMap mcq, QWidget* parent = nullptr);
    bool revealed() const { return revealed_; }
    void toggleReveal();
    // The option marked correct on reveal (−1: none).
    int correctIndex() const { return correct_; }
    int optionCount() const;
    QString revealLabel() const;
    // Whether option i is drawn as the correct one now.
    bool optionHighlighted(int i) const { return revealed_ && i == correct_; }
    bool explanationShown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QVariantMap mcq_;
    int correct_ = -1;
    bool revealed_ = false;
    QList<QWidget*> options_;
    QWidget* revealRow_ = nullptr;
    KitText* revealText_ = nullptr;
    QWidget* explanation_ = nullptr;
};

// The first-launch screen of an offline device with nobody signed in: sample MCQs from the
// file that ships with the app, and a sign-in button that works as soon as the device is online.
class DemoLandingScreen : public QWidget {
    Q_OBJECT
public:
    explicit DemoLandingScreen(QWidget* parent = nullptr);
    static PageRoutePtr route();

    bool online() const { return online_; }
    void setOnline(bool online);
    QString signInLabel() const;
    // The intro's line under its heading: it says the device is offline only while it is.
    QString introLine() const;
    bool signInEnabled() const { return online_; }
    QList<DemoMcqCard*> cards() const { return cards_; }
    sheet_parts::CtaButton* signInButton() const { return signIn_; }
    // Records the demo as done, then opens sign-in with nothing below it.
    QCoro::Task<void> signInPressed();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> loadSamples();

    bool online_ = false;
    bool started_ = false;
    KitText* intro_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QWidget* spinner_ = nullptr;
    QList<DemoMcqCard*> cards_;
    sheet_parts::CtaButton* signIn_ = nullptr;
};
