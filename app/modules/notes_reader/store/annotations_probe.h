#pragma once
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/notes_reader/store/annotation_list_items.h"
#include "app/services/annotations/annotation_records.h"

// Gathers what the reader's annotations panel lists, from its sources one after the other: the
// note's change records (made on any device), the server's payload, else the payload the
// reader was opened with, else the copy kept on this device.
class AnnotationsProbe {
public:
    struct Sources {
        std::function<QCoro::Task<std::optional<AnnotationChanges>>(QString titleId)> changes;
        std::function<QCoro::Task<std::optional<Json>>(QString titleId)> serverPayload;
        std::function<std::optional<QString>(QString titleId)> localCopy;
        // The services and the notes database of the running program.
        static Sources production();
    };
    struct Result {
        // False when no source had anything, or when reading the local copy failed: the panel
        // shows its empty text and hands the view no overlays.
        bool anyData = false;
        QList<AnnotationListItem> items;
        // The rows of the annotations written into a legacy payload's PDF (counted too). They are
        // listed but never handed to the view as overlays: the PDF engine draws them from the file.
        QList<AnnotationListItem> embedded;
        AnnotationCounts counts;
        bool hasAnnotations() const { return !items.isEmpty() || !embedded.isEmpty() || counts.any(); }
    };

    // The payload the reader already holds (absent: none). Asked again when the server's own
    // answer is blank, as the reader's fetch may have brought its copy in the meantime.
    using HeldPayload = std::function<std::optional<QString>()>;
    static QCoro::Task<Result> run(QString titleId, HeldPayload annotationData, Sources sources);
    // A payload that does not change while the probe runs.
    static QCoro::Task<Result> run(QString titleId, std::optional<QString> annotationData, Sources sources) {
        return run(std::move(titleId), HeldPayload([data = std::move(annotationData)] { return data; }), std::move(sources));
    }
};
