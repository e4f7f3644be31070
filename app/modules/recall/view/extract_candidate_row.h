#pragma once
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class ChoiceChip;
namespace query_controls {
class FlagCheck;
}
class QGraphicsOpacityEffect;
namespace sheet_parts {
class NoteField;
}

// One card drafted from a photo: a tick box and the four card types in its first line, then its
// front and back in fields the student edits, and its tags. Unticked it is drawn at half
// opacity with a plain border; ticked, the border takes the accent.
class ExtractCandidateRow : public QWidget {
    Q_OBJECT
public:
    struct Draft {
        QString type = QStringLiteral("classic");
        QString front, back;
        QStringList tags;
        QString difficulty = QStringLiteral("medium");
        bool selected = true;
    };
    static const QStringList& types();

    ExtractCandidateRow(const Draft& draft, QWidget* parent = nullptr);
    bool selected() const;
    void setSelected(bool selected);
    void setType(const QString& type);
    QString type() const { return type_; }
    query_controls::FlagCheck* tick() const { return tick_; }
    sheet_parts::NoteField* frontField() const { return front_; }
    sheet_parts::NoteField* backField() const { return back_; }

signals:
    void toggled(bool selected);
    void typePicked(const QString& type);
    void frontEdited(const QString& text);
    void backEdited(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* firstLine();
    QWidget* tagRow(const QStringList& tags);
    query_controls::FlagCheck* tick_ = nullptr;
    QList<ChoiceChip*> chips_;
    sheet_parts::NoteField* front_ = nullptr;
    sheet_parts::NoteField* back_ = nullptr;
    QGraphicsOpacityEffect* fade_ = nullptr;
    QString type_;
};
