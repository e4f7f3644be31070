/*
 * Turns markdown with pipe tables into a column of widgets, and attached records into titled cards
 * around such columns. AppendedTableView splits its text into chunks, sends prose to SmartContent
 * and builds a grid for each table. TablesBlock filters the records and makes a TableCard for each
 * usable one, which in turn holds an AppendedTableView. All of this happens in the constructors,
 * so new content needs a new widget. Heights are then answered from the layouts, down through the
 * nested views.
 */
#include "app/widgets/smart_content/appended_table_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/markdown_chunker.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/table_grid.h"
#include "app/widgets/smart_content/table_scroller.h"

namespace {

QColor argb(quint32 v) { return QColor::fromRgba(v); }

// The colours are fixed values that ignore the context object, while the fonts are looked up
// through it.
TableGrid::Look appendedLook() {
    TableGrid::Look look;
    look.headerFont = [](const QObject* c) { return AppTokens::base(c, 700, 12.5, std::nullopt, 1.4).font; };
    look.bodyFont = [](const QObject* c) { return AppTokens::base(c, 500, 12.5, std::nullopt, 1.4).font; };
    look.headerText = [](const QObject*) { return argb(0xFF0F172A); };
    look.bodyText = [](const QObject*) { return argb(0xFF1E293B); };
    // A negative index means the header row. Body rows count from 0, so the first is white, the
    // second tinted, and so on.
    look.rowFill = [](const QObject*, int body) {
        if (body < 0) return argb(0xFFE0F2FE);
        return body % 2 == 1 ? argb(0xFFF8FAFC) : QColor(Qt::white);
    };
    look.lines = [](const QObject*) { return argb(0xFFE2E8F0); };
    look.outline = [](const QObject*) { return argb(0xFFCBD5E1); };
    look.columnLines = true;
    return look;
}

}  // namespace

// With 1 or 3 columns, a screen of 1000 gives 936, 300 is raised to 280 and 1400 is capped at
// 1200. Other counts return 0, which asks for no minimum.
double AppendedTableView::minTableWidth(int columns, double screenWidth) {
    if (columns == 1 || columns == 3) return std::clamp(screenWidth - 64, 280.0, 1200.0);
    return 0;
}

// Callers must handle null, which is returned before any grid is created. Otherwise the grid
// belongs to the given parent.
TableGrid* AppendedTableView::buildTable(const QList<QStringList>& rows, double screenWidth, QWidget* parent) {
    if (rows.isEmpty() || rows.first().isEmpty()) return nullptr;
    auto* grid = new TableGrid(rows, appendedLook(), parent);
    // Weights split whatever width the grid gets: at 350, about 100 and 250. Other column counts
    // are measured from their content, with the minimum width as a floor.
    if (grid->columnCount() == 2) grid->setWeights({1.0, 2.5});
    else grid->setContentWidths(minTableWidth(grid->columnCount(), screenWidth));
    return grid;
}

AppendedTableView::AppendedTableView(QString markdown, ContentEnv env, QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s8);
    // Blank text hides the view, but the layout is already installed, so heightForWidth() can
    // still use it.
    if (markdown.trimmed().isEmpty()) {
        hide();
        return;
    }
    // Captures by reference, which holds only because the lambda is used within this constructor
    // and never stored.
    auto content = [&](const QString& text) {
        SmartContent::Props props;
        props.text = text;
        props.format = ContentFormat::markdown;
        props.fontSize = 14;
        return new SmartContent(props, env, this);
    };
    const QList<MarkdownChunk> chunks = MarkdownChunker::split(markdown);
    // When the splitter finds no chunks, the whole text is still shown as ordinary markdown.
    if (chunks.isEmpty()) {
        column->addWidget(content(markdown));
        return;
    }
    double screen = theme_context::viewWidth(parent);
    // A width of zero or less is replaced, so a grid of 1 or 3 columns starts from a minimum of
    // 736.
    if (screen <= 0) screen = 800;
    for (const MarkdownChunk& chunk : chunks) {
        if (!chunk.isTable()) {
            column->addWidget(content(chunk.text));
            continue;
        }
        TableGrid* grid = buildTable(chunk.rows, screen, this);
        if (!grid) continue;
        // A two-column grid always fits, so it goes in directly. For the others, the callback is
        // given the space available, not the screen width; adding 64 cancels the subtraction in
        // minTableWidth(). With 500 available the minimum is 500, while with 200 it is 280 and the
        // grid has to scroll.
        if (grid->columnCount() == 2) column->addWidget(grid);
        else column->addWidget(new TableScroller(grid, [](int columns, int available) { return minTableWidth(columns, available + 64); }, this));
    }
}

QList<TableGrid*> AppendedTableView::grids() const { return findChildren<TableGrid*>(); }

int AppendedTableView::heightForWidth(int width) const {
    // A layout whose items are all of fixed height has no height-for-width of its own.
    const int h = layout()->heightForWidth(width);
    return h >= 0 ? h : layout()->sizeHint().height();
}

namespace {

struct BlockColours {
    const char* fallback;
    quint32 fill;
    quint32 outline;
    quint32 ink;
    const char* icon;
};

// The two palettes are function statics, so references to them stay valid until the program ends.
// TableCard relies on this by keeping a reference instead of a copy.
const BlockColours& coloursOf(TablesBlock::Kind kind) {
    static const BlockColours question{"Data from question", 0xFFEEF2FF, 0xFF6366F1, 0xFF3730A3, "table_view"};
    static const BlockColours explanation{"Table", 0xFFE0F7FA, 0xFF26A69A, 0xFF00695C, "table_chart"};
    return kind == TablesBlock::Kind::question ? question : explanation;
}

// One titled card: outlined table glyph, title, optional "AI completed" badge, then the tables.
class TableCard : public QWidget {
public:
    TableCard(const BlockColours& colours, const QString& title, bool ai, const QString& markdown, ContentEnv env,
              QWidget* parent)
        : QWidget(parent), colours_(colours) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(Space::s12, 10, Space::s12, Space::s12);
        column->setSpacing(Space::s8);
        auto* head = new QHBoxLayout;
        head->setSpacing(Space::s8);
        auto* icon = new KitIconView(QString::fromLatin1(colours.icon), 18, nullptr, this);
        icon->setFixedColor(argb(colours.ink));
        icon->setFixedSize(20, 20);
        head->addWidget(icon);
        // Copied by value because KitText keeps the style function after this constructor has
        // returned.
        const quint32 ink = colours.ink;
        auto* titleText = new KitText(title, [ink](const QObject* c) { return AppTokens::base(c, 700, 14, argb(ink)); }, this);
        titleText->setAccessibleName(title);
        head->addWidget(titleText, 1);
        if (ai) {
            auto* badge = new KitText(QStringLiteral("AI completed"),
                                      [](const QObject* c) { return AppTokens::base(c, 600, 10, argb(0xFF5B21B6)); }, this);
            badge->setSingleLine();
            badge->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
            badge->setObjectName(QStringLiteral("aiBadge"));
            badge->setStyleSheet(QStringLiteral("#aiBadge{background:#EDE9FE;border-radius:9px;}"));
            // A plain QWidget subclass paints its style sheet background only with this attribute;
            // the object name limits the rule to the badge.
            badge->setAttribute(Qt::WA_StyledBackground);
            head->addWidget(badge);
        }
        column->addLayout(head);
        column->addWidget(new AppendedTableView(markdown, env, this));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(argb(colours_.outline), 1));
        p.setBrush(argb(colours_.fill));
        // A 1-pixel pen is centred on its path, so insetting by half a pixel keeps the whole
        // outline inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    const BlockColours& colours_;
};

}  // namespace

TablesBlock::TablesBlock(Kind kind, const QList<Json>& records, ContentEnv env, QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kind == Kind::question ? 8 : 12, 0, 0);
    column->setSpacing(Space::s8);
    const BlockColours& colours = coloursOf(kind);
    for (const Json& record : records) {
        // The find() calls below need an object, so any other JSON value is passed over.
        if (!record.is_object()) continue;
        // Missing and null keys read as empty text. A value that is not a string is shown as its
        // JSON, so the number 7 becomes "7".
        const auto text = [&record](const char* key) -> QString {
            const auto it = record.find(key);
            if (it == record.end() || it->is_null()) return {};
            return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
        };
        const QString markdown = text("markdown").trimmed();
        // Checked before the title, so a record without markdown leaves neither a card nor an
        // entry in cards_, even if it has a title.
        if (markdown.isEmpty()) continue;
        QString title = text("title").trimmed();
        if (title.isEmpty()) title = QString::fromLatin1(colours.fallback);
        const auto ai = record.find("ai_completed");
        // Only a real boolean true counts; the string "true" or the number 1 shows no badge.
        const bool aiCompleted = ai != record.end() && ai->is_boolean() && ai->get<bool>();
        column->addWidget(new TableCard(colours, title, aiCompleted, markdown, env, this));
        // Each entry is added together with its widget, so cards_ matches the cards in the layout
        // in number and order. It also decides whether the block is empty.
        cards_.append({title, aiCompleted});
    }
    if (cards_.isEmpty()) hide();
}

int TablesBlock::heightForWidth(int width) const {
    // An empty block claims no height; otherwise the layout's top margin alone would still ask for
    // 8 or 12 pixels. The size hint below is used when the layout answers -1, meaning none of its
    // items depends on the width.
    if (cards_.isEmpty()) return 0;
    const int h = layout()->heightForWidth(width);
    return h >= 0 ? h : layout()->sizeHint().height();
}
