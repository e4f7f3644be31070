#pragma once
#include "app/core/app_export.h"
#include <QMargins>
#include <QWidget>
#include <functional>

#include "app/widgets/smart_content/content_env.h"

class KitText;
class QVBoxLayout;

// The AI-written concise explanation of a question with a switch to the long form, which the
// host draws (its builder is called each time the long form is shown; the panel owns what it
// returns only as a child). Opens on the concise form every time it is made; without a concise
// text it shows the long form alone and no switch.
class APP_EXPORT ConciseExplanationPanel : public QWidget {
    Q_OBJECT
public:
    using LongForm = std::function<QWidget*(QWidget* context)>;
    ConciseExplanationPanel(QString concise, LongForm longForm, ContentEnv env, QMargins padding = {0, 4, 0, 4}, QWidget* parent = nullptr);

    bool conciseShown() const { return concise_; }
    bool hasToggle() const { return !text_.isEmpty(); }
    // The two labels of the header now ("Concise (AI)" / "Show original" …); empty without a toggle.
    QString modeLabel() const;
    QString toggleLabel() const;
    // What the switch does.
    void toggle();

private:
    void rebuild();
    QString text_;
    LongForm longForm_;
    ContentEnv env_;
    bool concise_ = true;
    QVBoxLayout* column_;
};
