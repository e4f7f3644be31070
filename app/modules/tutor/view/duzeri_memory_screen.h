#pragma once
#include <QPointer>
#include <QWidget>

#include "app/models/duzeri_models.h"

class DuzeriStore;
namespace sheet_parts {
class NoteField;
}
class CustomButton;
class QVBoxLayout;
class QHBoxLayout;
class KitSwitch;
class KitText;

// What the tutor remembers about the student: totals, the weak topics (each opens a deep dive),
// the reply preferences (saved at once) and the notes (saved with "Save"). A refused save keeps
// what the server holds on screen and is not called saved.
class DuzeriMemoryScreen : public QWidget {
    Q_OBJECT
public:
    explicit DuzeriMemoryScreen(QWidget* parent = nullptr);

    // The list's widest, on a window at least kWideWindow wide.
    static constexpr int kMaxListWidth = 720;
    static constexpr int kWideWindow = 760;
    // A weak topic's chip text: the topic, then " (subtopic)" when there is one.
    static QString weakTopicLabel(const DuzeriWeakTopic& topic);
    // The first message of a deep dive on a weak topic.
    static QString deepDiveMessage(const DuzeriWeakTopic& topic);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void savePreferences(DuzeriPreferences preferences);
    void saveNotes();
    void startDeepDive(const DuzeriWeakTopic& topic);
    void say(const QString& message, int ms);

    QPointer<DuzeriStore> store_;
    bool started_ = false;
    bool dirty_ = false;
    bool loadingNotes_ = false;
    QWidget* content_ = nullptr;
    CustomButton* save_ = nullptr;
    QHBoxLayout* totals_ = nullptr;
    QVBoxLayout* topics_ = nullptr;
    QHBoxLayout* tones_ = nullptr;
    QList<KitSwitch*> switches_;
    sheet_parts::NoteField* notes_ = nullptr;
    KitText* counter_ = nullptr;
};
