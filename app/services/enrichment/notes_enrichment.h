#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>

#include "app/models/json_kit.h"

// The server's AI enrichment of a notes PDF, as the notes reader's panels show it. Readers are
// strict: a member of the wrong type throws json_kit::ModelReadError, and the fetch that asked
// for the record fails.

struct APP_EXPORT NotesMcqOption {
    QString text;
    bool isCorrect = false;
    static NotesMcqOption fromJson(const Json& json);
};

struct APP_EXPORT NotesMcq {
    QString question;
    QList<NotesMcqOption> options;
    QString explanation;
    qint64 pageRef = 0;
    static NotesMcq fromJson(const Json& json);
};

struct APP_EXPORT NotesRecallBlank {
    QString stem;
    QString answer;
    QString context;
    static NotesRecallBlank fromJson(const Json& json);
};

struct APP_EXPORT NotesEnrichmentPage {
    qint64 pageIndex = 0;  // counted from 1; 0 when the server left it out
    QString summary;
    QList<NotesRecallBlank> recallBlanks;
    QList<NotesMcq> mcqs;
    QStringList keyTerms;
    QStringList topics;
    QString difficulty;
    QStringList highYieldCallouts;
    static NotesEnrichmentPage fromJson(const Json& json);
};

struct APP_EXPORT NotesEnrichmentChapter {
    QString chapterSummary;
    QStringList chapterTakeaways;
    QStringList chapterHighYield;
    QStringList chapterTopics;
    qint64 totalPages = 0;
    QList<NotesEnrichmentPage> pages;
    QString status;
    static NotesEnrichmentChapter fromJson(const Json& json);
};
