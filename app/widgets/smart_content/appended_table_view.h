#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/models/json_kit.h"
#include "app/widgets/smart_content/content_env.h"

class TableGrid;

// Markdown that may hold pipe tables: the text between tables through SmartContent, every table
// as a bordered, zebra-striped grid. Two-column tables fill the width (1 : 2.5); others size
// their columns to the content and scroll sideways when wider than the space.
class APP_EXPORT AppendedTableView : public QWidget {
    Q_OBJECT
public:
    AppendedTableView(QString markdown, ContentEnv env, QWidget* parent = nullptr);

    // The least width of a content-sized grid of `columns` columns on a screen this wide: the
    // screen less 64 (280 … 1200) for 1 or 3 columns, none for more.
    static double minTableWidth(int columns, double screenWidth);
    // A grid of `rows` in the appended-table look (null for no rows or an empty header).
    static TableGrid* buildTable(const QList<QStringList>& rows, double screenWidth, QWidget* parent);

    QList<TableGrid*> grids() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
};

// Table records attached to a question or its explanation ("markdown", "title",
// "ai_completed"), each drawn as a titled card holding an AppendedTableView.
class APP_EXPORT TablesBlock : public QWidget {
    Q_OBJECT
public:
    enum class Kind { question, explanation };

    TablesBlock(Kind kind, const QList<Json>& records, ContentEnv env, QWidget* parent = nullptr);

    // The cards drawn: (title, whether the "AI completed" badge shows).
    QList<QPair<QString, bool>> cards() const { return cards_; }
    bool isEmptyBlock() const { return cards_.isEmpty(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QList<QPair<QString, bool>> cards_;
};

// The block under a question stem: fallback title "Data from question", indigo cards.
class APP_EXPORT QuestionTablesBlock : public TablesBlock {
    Q_OBJECT
public:
    QuestionTablesBlock(const QList<Json>& records, ContentEnv env, QWidget* parent = nullptr)
        : TablesBlock(Kind::question, records, env, parent) {}
};

// The block under an explanation: fallback title "Table", teal cards.
class APP_EXPORT ExplanationTablesBlock : public TablesBlock {
    Q_OBJECT
public:
    ExplanationTablesBlock(const QList<Json>& records, ContentEnv env, QWidget* parent = nullptr)
        : TablesBlock(Kind::explanation, records, env, parent) {}
};
