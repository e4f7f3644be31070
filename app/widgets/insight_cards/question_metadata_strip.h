#pragma once
#include "app/core/app_export.h"
#include <QStringList>
#include <QWidget>
#include <optional>

#include "app/widgets/kit_color.h"

// A line of small coloured chips that tells what a question is: display id, topic, subtopic,
// source book, difficulty, question type, estimated seconds, word count, an image marker and its
// tags. It shows only what the host hands over and computes nothing.
class APP_EXPORT QuestionMetadataStrip : public QWidget {
    Q_OBJECT
public:
    enum class ChipEmphasis { id, topic, subtopic, source, difficulty, tagHighYield, tagExamRepeated, tagClinical, tagImage, tagOther };
    struct Chip {
        QString text;
        ChipEmphasis kind = ChipEmphasis::id;
        bool operator==(const Chip&) const = default;
    };
    struct Inputs {
        std::optional<QString> displayId;
        std::optional<QString> topicName;
        std::optional<QString> subtopicName;
        std::optional<QString> source;
        std::optional<QString> difficulty;
        QStringList tags;
        std::optional<QString> questionType;
        std::optional<int> estimatedSeconds;
        std::optional<int> wordCount;
        bool imageBased = false;
        bool singleLine = false;
    };

    // None when no chip is due.
    static QuestionMetadataStrip* make(const Inputs& inputs, QWidget* parent = nullptr);
    static QList<Chip> chips(const Inputs& inputs);
    // The label of one tag: the known four with their emoji, else its words ("must_know" → "Must Know").
    static QString tagDisplayLabel(const QString& tag);
    static ColorRole fillOf(ChipEmphasis kind);
    static ColorRole textOf(ChipEmphasis kind);

private:
    QuestionMetadataStrip(const QList<Chip>& chips, bool singleLine, QWidget* parent);
};

