#pragma once
// The cards on what the score could become: effort, negative marking, confidence, what-if,
// the question of concern, strengths, streaks, flashcards and practising again.
#include <QWidget>

#include "app/modules/test_report/view/mcq_analysis_cards.h"

namespace mcq_analysis_cards {

QWidget* effortCard(const mcq_analysis_blocks::EffortScore& e, QWidget* parent);
QWidget* markingCard(const mcq_analysis_blocks::NegativeMarkingImpact& n, QWidget* parent);
QWidget* confidenceCard(const mcq_analysis_blocks::ConfidenceCalibration& c, QWidget* parent);
QWidget* whatIfCard(const mcq_analysis_blocks::WhatIfSimulator& w, QWidget* parent);
QWidget* concernCard(const mcq_analysis_blocks::QuestionOfConcern& q, QWidget* parent);
QWidget* strengthCard(const McqAnalysis& a, QWidget* parent);
QWidget* streaksCard(const mcq_analysis_blocks::Streaks& s, QWidget* parent);
QWidget* flashcardCard(const mcq_analysis_blocks::FlashcardOffer& f, QWidget* parent);
QWidget* reAttemptCard(const McqAnalysis& a, const Context& ctx, QWidget* parent);

}  // namespace mcq_analysis_cards
