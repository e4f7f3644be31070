#pragma once
#include <QWidget>
#include <optional>

class McqPassportStore;
class QVBoxLayout;
class IconButton;
class KitText;

// The page of one MCQ ("mcqPassport"): its display id, topic and difficulty, the student's own
// data for it, the stem, the options and explanation behind "Reveal answer", and the actions
// Practice, Discuss and the bookmark in the app bar. Loads once on first show.
class McqPassportScreen : public QWidget {
    Q_OBJECT
public:
    McqPassportScreen(std::optional<QString> displayId, std::optional<QString> questionId, QWidget* parent = nullptr);
    McqPassportStore* store() const { return store_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    QWidget* card(const QString& caption, QWidget* parent);
    void addHeader(QVBoxLayout* col, QWidget* parent);
    void addYourData(QVBoxLayout* col, QWidget* parent);
    void addStemAndAnswer(QVBoxLayout* col, QWidget* parent);
    void addActions(QVBoxLayout* col, QWidget* parent);
    void close();

    McqPassportStore* store_ = nullptr;
    KitText* title_ = nullptr;
    IconButton* bookmark_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* page_ = nullptr;
    bool started_ = false;
};
