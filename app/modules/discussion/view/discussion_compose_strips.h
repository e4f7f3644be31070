#pragma once
#include <QWidget>
#include <functional>

#include "app/models/json_kit.h"
#include "app/widgets/tappable.h"

// The three helpers between a thread's posts and its compose bar, top to bottom: the handles
// offered for an "@" being typed, the "Already answered?" threads for a doubt being typed, and
// the tag picker shown before a thread's first post.

// A band of chips, one per handle; picking one inserts the mention.
class DiscussionMentionStrip : public QWidget {
    Q_OBJECT
public:
    DiscussionMentionStrip(const QList<Json>& users, std::function<void(const Json& user)> onPick, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One already answered thread: who answered, its display id and the answer's first line.
class DiscussionSimilarRow : public Tappable {
    Q_OBJECT
public:
    DiscussionSimilarRow(const Json& match, QWidget* parent = nullptr);
    // The route arguments that open the match's thread; empty when it names none.
    static QVariantMap openArguments(const Json& match);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    Json match_;
};

// "Already answered?" with up to three rows and a close button.
class DiscussionSimilarStrip : public QWidget {
    Q_OBJECT
public:
    DiscussionSimilarStrip(const QList<Json>& matches, std::function<void()> onDismiss, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "Add a tag (optional)" and the seven labels as chips; at most one is chosen.
class DiscussionLabelPicker : public QWidget {
    Q_OBJECT
public:
    DiscussionLabelPicker(const QString& selected, std::function<void(const QString& key)> onPick, QWidget* parent = nullptr);
    // Marks the chosen chip in place (the tapped chip's press animation keeps running).
    void setSelected(const QString& key);
};

// One tag of the picker: a pill with the emoji and the text that shrinks to 95 % on a tap and
// springs back over 140 ms; the chosen one in the accent tone on accent-soft.
class DiscussionTagChip : public Tappable {
    Q_OBJECT
public:
    DiscussionTagChip(const QString& emoji, const QString& text, std::function<void()> onTap, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return isChecked(); }
    double scale() const { return scale_; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont emojiFont() const;
    int emojiWidth() const;
    QString emoji_, text_;
    std::function<void()> onTap_;
    double scale_ = 1.0;
    class QVariantAnimation* press_ = nullptr;
};
