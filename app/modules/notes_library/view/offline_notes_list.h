#pragma once
#include <QList>
#include <QWidget>

#include "app/models/notes_offline_data_model.h"

class KitText;
class QVBoxLayout;

// The notes kept on this device, one level at a time: subjects ("downloadednotescategory"),
// chapters of a subject ("downloadednotessubcategory"), topics of a chapter
// ("downloadednotestopic") and the notes of a topic ("downloadednotestitle"), read from the
// notes table without the network, with a search over the tiles' labels.
class OfflineNotesList : public QWidget {
    Q_OBJECT
public:
    enum class Level { category, subcategory, topic, title };
    // `id`: the parent of the level (none for the subjects).
    OfflineNotesList(Level level, QString id, QWidget* parent = nullptr);

    Level level() const { return level_; }
    const QList<NotesOfflineDataModel>& rows() const { return rows_; }
    // Placeholder rows while the table is read: five for the subjects, four deeper down.
    int placeholderRows() const { return level_ == Level::category ? 5 : 4; }
    static constexpr int kPlaceholderRowHeight = 88;
    void setSearch(const QString& text);
    // The labels drawn now (tests).
    QStringList shownLabels() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void readRows();
    void redraw();
    QWidget* buildBody();
    QString labelOf(const NotesOfflineDataModel& row) const;
    bool passesSearch(const QString& label) const;
    void open(const NotesOfflineDataModel& row);

    Level level_;
    QString id_;
    QString search_;
    enum class Phase { waiting, loading, loaded, failed };
    Phase phase_ = Phase::waiting;
    QList<NotesOfflineDataModel> rows_;
    QVBoxLayout* root_ = nullptr;
    QWidget* body_ = nullptr;
    KitText* results_ = nullptr;  // "Results for “…”" while a search is typed
};

// One downloaded note ("downloadednotes"): opens its own stored file in the reader or removes
// it. Only the note's own PDF inside the program's folders is offered.
class DownloadedNotesPage : public QWidget {
    Q_OBJECT
public:
    DownloadedNotesPage(QString filePath, QString title, QString titleId, QWidget* parent = nullptr);
    // Whether the page offers the note (its file is the program's own PDF).
    bool offersNote() const { return offers_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString filePath_;
    QString title_;
    QString titleId_;
    bool offers_ = false;
};
