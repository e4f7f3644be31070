#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/services/enrichment/illustration_lookup_service.h"

class IllustrationLookupService;

// The square picture at the start of a subject-tree row: the host's fallback first, replaced by
// the node's cover illustration once the illustration service has one with a landscape address.
// It looks up once, on its first show; an empty id, no answer or a failure keep the fallback.
class AutoTaxonomyThumbnail : public QWidget {
    Q_OBJECT
public:
    struct Props {
        IllustrationScope scope = IllustrationScope::topic;
        QString id;
        double width = 36;
        double height = 36;
        double radius = 8;
    };
    // Takes ownership of `fallback`.
    AutoTaxonomyThumbnail(Props props, QWidget* fallback, IllustrationLookupService* lookup = nullptr, QWidget* parent = nullptr);

    bool showsIllustration() const { return illustration_ != nullptr; }
    std::optional<IllustrationUrls> stored() const { return urls_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> lookUp();
    void draw();

    Props props_;
    QPointer<IllustrationLookupService> lookup_;
    QWidget* fallback_;
    QWidget* illustration_ = nullptr;
    std::optional<IllustrationUrls> urls_;
    bool started_ = false;
};
