#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "app/modules/unified_bookmarks/store/unified_bookmarks_rules.h"
#include "app/services/bookmarks/unified_bookmark.h"
#include "app/modules/unified_bookmarks/store/mcq_preview.h"
#include <QHash>
#include <QPair>
#include <QSet>

class IconButton;
class PillButton;
class KitText;
class HubAppBar;
class HubBulkBar;
class HubMessageLine;
class HubSearchField;
class HubTagBar;
class QScrollArea;
class QVBoxLayout;
class QHBoxLayout;
class UnifiedBookmarksHubStore;
class UnifiedBookmarksService;

// The hub over every bookmark: stats, search, type and MCQ-tag filters, topic and sort, the
// insights and suggestions, the flat list grouped by topic or the server's tree, and a
// selection mode with bulk tag, practice and remove. Loads on first show.
class UnifiedBookmarksScreen : public QWidget {
    Q_OBJECT
public:
    // `service`: not owned; null means the scope's.
    explicit UnifiedBookmarksScreen(const QVariant& arguments, UnifiedBookmarksService* service = nullptr,
                                    QWidget* parent = nullptr);

    UnifiedBookmarksHubStore* store() const { return store_; }
    // The bulk tag sheet's apply (tests drive it without the sheet).
    void applyBulkTags(const QStringList& tags);
    // The share sheet's entries (tests drive them without the sheet).
    // Opens the grouping sheet of the tree header.
    void openGroupBySheet();
    void shareList();
    void generateRevisionSheet();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void rebuildBody();
    QPair<QString, QString> focusedCard() const;
    void refocusCard(const QPair<QString, QString>& focused);
    void keepScroll(int value);
    QWidget* loadMoreFooter();
    void showLoadingMore();
    void syncSearchBar();
    void addHeaderSection(bool searchHadFocus);
    void addFilterRows();
    void addInsightsAndSuggestions();
    void addQuickActions();
    void addList();
    void addTree();
    void rebuildBottomBar();
    void practiseSelection();
    void rebuildAppBar();
    void publishTutorContext();
    void openSmartRevision();
    void openPracticeFilter(const QVariantMap& args);
    void startSinglePractice(const UnifiedBookmark& bookmark, const QString& mode);
    QCoro::Task<void> openBookmark(UnifiedBookmark bookmark);
    QCoro::Task<bool> dispatchBookmarkTap(UnifiedBookmark bookmark);
    void toggleDetails(const UnifiedBookmark& bookmark);
    QCoro::Task<std::optional<bool>> confirm(QString name, QString title, QString text, QString cancel, QString accept);
    QCoro::Task<void> offerStaleRemoval(UnifiedBookmark bookmark);
    QCoro::Task<void> removeOne(UnifiedBookmark bookmark);
    QCoro::Task<void> removeSelection();
    void openBulkTagSheet();
    void openShareSheet();
    void acceptSuggestion(const Json& suggestion);
    void showMessage(const QString& text, int ms);

    unified_bookmarks_rules::HubArguments arguments_;
    UnifiedBookmarksService* service_;
    UnifiedBookmarksHubStore* store_ = nullptr;
    HubSearchField* search_ = nullptr;
    // The insights banner starts closed and keeps its state while the hub redraws.
    bool insightsExpanded_ = false;
    // The suggestions card likewise, until it leaves the page.
    bool suggestionsExpanded_ = false;
    // The tree's open nodes and the grouping they belong to.
    QSet<QString> treeExpanded_;
    QString treeExpandedFor_;
    HubMessageLine* messageLine_ = nullptr;
    QPointer<QWidget> loadMore_;  // the list's end ("Load more" or the spinner), while it has more pages
    QScrollArea* scrollArea_ = nullptr;
    int lastScrollValue_ = 0;  // where the list was scrolled to last (the next page follows a move down)
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    HubBulkBar* bottom_ = nullptr;
    HubTagBar* tagBar_ = nullptr;
    HubAppBar* appBar_ = nullptr;
    QString publishedTab_;
    bool started_ = false;
    // The cards' inline previews, by bookmark id.
    QSet<QString> expanded_;
    QSet<QString> previewLoading_;
    QSet<QString> revealed_;
    // A held reply without a usable question is kept as none: it shows nothing and is not asked again.
    QHash<QString, std::optional<McqPreview>> previews_;
};
