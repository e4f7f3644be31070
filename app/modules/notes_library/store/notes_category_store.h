#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/core/network/internet_store.h"
#include "app/models/json_kit.h"
#include "app/models/notes_category_model.h"
#include "app/models/notes_sub_category_model.h"
#include "app/models/notes_topic_category_model.h"
#include "app/models/notes_topic_detail_model.h"
#include "app/models/notes_topic_model.h"

// The app-wide store of the notes catalogue: the four levels as the server serves them
// (categories, their subcategories, a subcategory's topic categories, a topic's notes), the
// detail of one note, the page counts of note PDFs and the notes being downloaded.
//
// Every level action first asks the connectivity monitor; offline the categories action opens
// the downloaded notes ("downloadednotescategory") above the caller and the others do nothing.
// A failed load empties its level (screens then show their empty state) and is logged.
//
// Loading: `isLoading` stays true while any catalogue action still waits (a count, so one action
// ending never hides another still running). Replies: when two loads of one level overlap, the
// one started last wins; an older reply arriving later is dropped.
class NotesCategoryStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isLoadingAnnotation READ isLoadingAnnotation NOTIFY isLoadingAnnotationChanged)
    Q_PROPERTY(bool isLoadingPdf READ isLoadingPdf NOTIFY isLoadingPdfChanged)
public:
    // What the store needs from the app around it.
    struct Host {
        // Pushes `route` above `context` (the caller's widget, may be null); empty: dropped.
        std::function<void(QObject* context, const QString& route)> openRoute;
        // The number of pages of a PDF held in memory; throws when the bytes are no PDF. Empty:
        // the pdf_view host plug-in counts them.
        std::function<QCoro::Task<int>(QByteArray)> countPages;
    };

    static QString offlineRoute() { return QStringLiteral("downloadednotescategory"); }

    explicit NotesCategoryStore(Host host = {}, QObject* parent = nullptr);
    ~NotesCategoryStore() override;

    // True while a catalogue action waits for the server.
    bool isLoading() const { return loading_ > 0; }
    // True while an annotation upload runs.
    bool isLoadingAnnotation() const { return annotationLoads_ > 0; }
    // True while a page count is fetched.
    bool isLoadingPdf() const { return pdfLoads_ > 0; }

    const QList<NotesCategoryModel>& notescategory() const { return notescategory_; }
    const QList<NotesSubCategoryModel>& notessubcategory() const { return notessubcategory_; }
    const QList<NotesTopicCategoryModel>& notestopiccategory() const { return notestopiccategory_; }
    const QList<NotesTopicModel>& notestopic() const { return notestopic_; }
    const std::optional<NotesTopicDetailModel>& notestopicdetail() const { return notestopicdetail_; }
    // Page count per PDF address, exactly as the caller passed it.
    const QHash<QString, int>& pdfPageCounts() const { return pdfPageCounts_; }
    std::optional<int> pageCountOf(const QString& address) const;
    // Whether a note is being downloaded now.
    bool isDownloading(const QString& noteId) const { return downloadingNotes_.contains(noteId); }
    // Writes a note's bookmark flag into the shown notes list in place (the chapter screen's
    // flip and its undo); true when the row was there.
    bool setNoteBookmark(const QString& noteId, bool bookmarked);

    // The URL a page count fetches for a PDF address: an "http" address as it is, else the API
    // host's "getPDF" followed by the address's last segment (encoded).
    static QUrl pdfUrlFor(const QString& address);

    // `context`: the calling screen, used only to open the downloads when offline.
    QCoro::Task<void> onRegisterApiCall(QObject* context);
    QCoro::Task<void> onSubCategoryApiCall(QString categoryId);
    QCoro::Task<void> onTopicCategoryApiCall(QString subCategoryId);
    QCoro::Task<void> onTopicApiCall(QString topicId);
    QCoro::Task<void> onTopicDetailApiCall(QString contentId);
    // Makes sure `pdfPageCounts` has an entry for the address (0 for a missing file).
    QCoro::Task<void> fetchPdfPageCount(QString address);
    // Sends one note's annotation ({"content_id", "annotation"}); failures are logged only.
    QCoro::Task<void> onCreateNoteAnnotation(Json payload);
    // Saves the last page read; nothing without a page. Failures reach the caller.
    QCoro::Task<void> saveNoteProgress(QString contentId, std::optional<int> page);

    // Forgets one student's catalogue at sign-out.
    void clearAll();

signals:
    void isLoadingChanged(bool on);
    void isLoadingAnnotationChanged(bool on);
    void isLoadingPdfChanged(bool on);
    void notescategoryChanged();
    void notessubcategoryChanged();
    void notestopiccategoryChanged();
    void notestopicChanged();
    void notestopicdetailChanged();
    void pdfPageCountsChanged(const QString& address);

private:
    enum Level { kCategory, kSubcategory, kTopicCategory, kTopic, kDetail, kLevels };
    void setPdfPageCount(const QString& address, int count);
    void changeLoading(int delta);
    QCoro::Task<int> countPages(QByteArray bytes);
    template <typename T, typename Fetch>
    QCoro::Task<void> loadLevel(Level level, QList<T>* list, void (NotesCategoryStore::*changed)(), Fetch fetch);

    Host host_;
    ApiService api_;
    int loading_ = 0;
    int annotationLoads_ = 0;
    int pdfLoads_ = 0;
    quint64 generation_[kLevels] = {};
    QList<NotesCategoryModel> notescategory_;
    QList<NotesSubCategoryModel> notessubcategory_;
    QList<NotesTopicCategoryModel> notestopiccategory_;
    QList<NotesTopicModel> notestopic_;
    std::optional<NotesTopicDetailModel> notestopicdetail_;
    QHash<QString, int> pdfPageCounts_;
    QSet<QString> downloadingNotes_;
};
