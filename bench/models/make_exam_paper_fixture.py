#!/usr/bin/env python3
"""Writes fixtures/exam_paper_200.json: a 200-question sectioned mock in the shape the paper
endpoints send (numeric texts included). Deterministic; rerun to regenerate."""
import json, random, os

random.seed(200)
SUBJECTS = {
    "Cardiology": ["Valvular heart disease", "Arrhythmia", "Heart failure", "Ischaemic heart disease"],
    "Nephrology": ["Glomerular disease", "Acute kidney injury", "Electrolytes"],
    "Neurology": ["Stroke", "Epilepsy", "Movement disorders"],
    "Pulmonology": ["Interstitial lung disease", "Asthma and COPD", "Pleural disease"],
    "Endocrinology": ["Thyroid", "Adrenal", "Diabetes"],
}
STEMS = [
    "A {age}-year-old {sex} presents with {symptom} for {days} days. Examination shows {sign}. Investigations reveal {lab}. What is the most likely diagnosis?",
    "Which of the following is the drug of choice for {condition} in a patient with {comorbidity}?",
    "A {age}-year-old {sex} with {condition} develops {symptom}. Which investigation should be done next?",
    "All of the following are features of {condition} EXCEPT:",
]
WORDS = dict(
    symptom=["breathlessness on exertion", "palpitations", "recurrent syncope", "pedal oedema", "haemoptysis", "polyuria"],
    sign=["a loud first heart sound with an opening snap", "an irregularly irregular pulse", "bilateral basal crackles", "a resting tremor"],
    lab=["serum sodium of 124 mmol/L", "an eGFR of 38 mL/min", "a TSH of 0.01 mIU/L", "troponin I of 2.4 ng/mL"],
    condition=["mitral stenosis", "atrial fibrillation", "nephrotic syndrome", "myasthenia gravis", "Graves disease", "sarcoidosis"],
    comorbidity=["chronic kidney disease", "pregnancy", "asthma", "liver cirrhosis"],
)
OPTION_TEXT = ["Atrial fibrillation", "Mitral stenosis", "Constrictive pericarditis", "Restrictive cardiomyopathy",
               "Amiodarone", "Digoxin", "Metoprolol", "Verapamil", "Echocardiography", "Cardiac MRI",
               "Coronary angiography", "Holter monitoring", "Minimal change disease", "Membranous nephropathy"]

def stem():
    t = random.choice(STEMS)
    return t.format(age=random.randint(18, 80), sex=random.choice(["man", "woman"]), days=random.randint(2, 40),
                    **{k: random.choice(v) for k, v in WORDS.items()})

def explanation(subject, topic):
    sentences = [
        f"This is a classic presentation within {topic.lower()}.",
        "The key discriminating feature is the time course together with the examination finding.",
        f"Standard {subject.lower()} texts describe the mechanism as a combination of structural and functional change.",
        "Option A is seen in older patients and lacks the characteristic finding.",
        "Option C and D are distractors that share the symptom but not the laboratory pattern.",
        "Management follows current society guidelines, with rate or rhythm control as indicated.",
    ]
    random.shuffle(sentences)
    return " ".join(sentences[: random.randint(4, 6)])

def question(n, exam_id, subject, topic):
    s = stem()
    correct = random.choice("abcd")
    q = {
        "question_image": [f"https://cdn.example.test/q/{exam_id}/{n}.png"] if n % 9 == 0 else [],
        "explanation_image": [],
        "_id": f"q{n:04d}-{random.randrange(16**8):08x}",
        "exam_id": exam_id,
        "question_text": s,
        "question_text_formatted": "<p>" + s.replace("EXCEPT", "<b>EXCEPT</b>") + "</p>",
        "correct_option": correct,
        "explanation": "<p>" + explanation(subject, topic) + "</p>",
        "concise_explanation": explanation(subject, topic)[:160],
        "concise_source": random.choice(["Harrison 21e", "Braunwald 12e", "Oxford Handbook"]),
        "explanation_tables": [{"title": "Key differences", "rows": [["Feature", "A", "B"], ["Onset", "Acute", "Chronic"]]}] if n % 7 == 0 else [],
        "question_tables": [],
        "solution_enrichment": {"pearl": "Remember the opening snap.", "mnemonic": random.choice(["ABCDE", "MUDPILES", "SAD CHIPS"]), "level": random.randint(1, 3)},
        "created_at": "2024-02-01T08:00:00.000Z",
        "updated_at": "2024-02-15T08:00:00.000Z",
        "id": str(5000 + n) if n % 3 == 0 else 5000 + n,
        "skipped": False,
        "isHighlight": False,
        "annotation_data": [],
        "options": [
            {"answer_image": None, "answer_title": random.choice(OPTION_TEXT), "_id": f"o{n:04d}{v}",
             "value": v, "percentage": str(random.randint(5, 60))}
            for v in "abcd"
        ],
        "question_number": str(n) if n % 2 else n,
        "selected_option": None,
        "correctPercentage": f"{random.uniform(20, 80):.1f}",
        "is_correct": None,
        "statusColor": "0",
        "txtColor": 1,
        "bookmarks": False,
        "mcq_display_id": f"{subject[:3].upper()}-{n:04d}",
        "topicName": topic,
        "subtopicName": topic + " basics",
        "source_textbook": "Harrison 21e",
        "tags": [subject.lower(), topic.lower().replace(" ", "-")],
        "question_type": "single_best",
        "difficulty": random.choice(["easy", "medium", "hard"]),
        "estimated_time_seconds": random.choice([45, 60, 90]),
        "word_count": len(s.split()),
        "is_image_based": n % 9 == 0,
        "source_reference": f"Chapter {random.randint(200, 300)}",
        "textbook_references": [{"book": "Harrison", "edition": 21, "page": random.randint(1000, 3000)}],
        "textbook_refs": [],
        "calibrated_difficulty_label": random.choice(["Easy", "Moderate", "Difficult"]),
    }
    return q

exam_id = "65a1f0c2e3b7a90012ab4242"
subjects = list(SUBJECTS)
questions = []
for n in range(1, 201):
    subject = subjects[(n - 1) // 40]
    questions.append(question(n, exam_id, subject, random.choice(SUBJECTS[subject])))

paper = {
    "negative_marking": True, "marks_deducted": "1", "_id": exam_id, "id": "4242", "isDeclaration": False,
    "isGivenTest": False, "declarationTime": "2024-03-05T13:00:00.000Z", "exam_name": "NEET SS Medicine Grand Mock 7",
    "category_id": "cat-neet-ss-medicine", "time_duration": "03:30:00", "marks_awarded": "4",
    "created_at": "2024-02-01T08:00:00.000Z", "updated_at": "2024-02-15T08:00:00.000Z", "isAttempt": False,
    "sid": "mock-7", "instruction": "<p>200 questions in two sections. Each correct answer carries 4 marks; 1 mark is deducted for a wrong answer.</p>",
    "test": questions,
    "sectiondata": [{"section": "Section A", "time_duration": "01:45:00", "questionCount": "100"},
                    {"section": "Section B", "time_duration": "01:45:00", "questionCount": "100"}],
    "isPracticeExamAttempt": False, "is_practice_mode": False, "isSection": True, "sectionWiseCount": "2",
    "highestScoreRank": 1, "highestScore": 612, "totalMarks": "800", "totalQuestions": "200",
    "participantCount": 4821, "remainingAttempts": 1, "exitUserExam_id": None, "is_correct": None,
    "fromtime": "2024-03-01T00:00:00.000Z", "totime": "2024-03-31T23:59:59.000Z", "lastPracticeTime": None,
    "lastTestModeTime": None, "userExamType": "mock", "isCompleted": False, "practiceAnswersCount": 0,
    "answered_count": 0, "correct_count": 0, "next_unanswered_index": 0, "mode": "sectioned", "exam_type": "mock",
    "difficulty": "hard", "book_source": ["Harrison 21e", "Braunwald 12e"], "topics_covered": [],
    "subjects_covered": subjects, "topic_names": [], "subject_names": subjects, "target_exam_year": "2025",
    "tags": ["grand-mock", "neet-ss"], "display_name": "Grand Mock 7", "description": "Full-length mock in the exam pattern.",
}
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "exam_paper_200.json")
with open(out, "w") as f:
    json.dump(paper, f, ensure_ascii=False)
print(out, os.path.getsize(out), "bytes")
