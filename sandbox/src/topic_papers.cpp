/*
 * Appends a fixed table of extra questions to a bank held as JSON, then adds a test paper for
 * listed topics that have questions but no test yet. The subject tree is first flattened into a
 * map from topic id to subject and chapter, and both stages look topics up in it. Questions must
 * go in before papers, because a paper collects its question ids by scanning the whole question
 * array. The running counters live in extend() and are handed to the builders as plain numbers, so
 * the same input gives the same ids, dates and answer letters.
 */
#include "sandbox/src/topic_papers.h"

#include <QSet>
#include <QString>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>

namespace sandbox {

namespace {

// One further bank question: the correct option is written first and placed on the paper by
// its place in the table.
struct ExtraQuestion {
    // Has to equal the _id of a topic in the subjects JSON. A row whose topic is not found there
    // is skipped by extend(), with no message.
    const char* topicId;
    // Copied unchanged into the question's difficulty; the rows use easy, medium and hard.
    const char* difficulty;
    // Gets wrapped in a p element by buildQuestion(), so it is HTML from then on: a literal
    // less-than sign or ampersand in a stem would have to be written as an entity.
    const char* stem;
    // Index 0 is the correct answer and 1 to 3 are the wrong ones. A row has to fill all four,
    // since an entry left out would be a null pointer that buildQuestion() passes on as text.
    const char* options[4];
    // Used twice: as the whole concise explanation and as the opening of the full one. The
    // answer's letter is not fixed in the table, so this text has to refer to options by their
    // words and not by a letter.
    const char* explanation;
    // Goes under a Markdown heading in the full explanation. plainText() reads a text as HTML once
    // it finds anything shaped like a tag, so a tag here or in the explanation would stop that
    // heading from being read as one.
    const char* pearl;
};

// clang-format off
const ExtraQuestion kExtraQuestions[] = {
    // Cardiology
    {"top-card-cad", "medium",
     "A 62-year-old man with stable angina on a beta-blocker still gets chest pain on moderate exertion. Which added drug improves his prognosis rather than only his symptoms?",
     {"High-intensity statin", "Isosorbide mononitrate", "Ranolazine", "Ivabradine"},
     "Statins and aspirin reduce cardiovascular events in chronic coronary disease. Nitrates, ranolazine and ivabradine relieve angina without lowering mortality.",
     "Every patient with chronic coronary disease needs a statin, whatever the cholesterol."},
    {"top-card-cad", "medium",
     "A 50-year-old woman has typical exertional chest pain, an intermediate pre-test probability of coronary disease and a normal resting ECG. Which first test is preferred?",
     {"CT coronary angiography", "Exercise ECG alone", "Resting echocardiogram", "24-hour Holter monitoring"},
     "At intermediate probability, CT coronary angiography or functional imaging is the first test. An exercise ECG alone has a low sensitivity, and a resting echocardiogram or Holter does not show ischaemia.",
     "A calcium score of zero makes obstructive disease unlikely but does not exclude it in the young."},
    {"top-card-cmp", "medium",
     "A 19-year-old footballer has a septum of 22 mm with systolic anterior motion of the mitral valve. Which manoeuvre makes his systolic murmur louder?",
     {"The strain phase of the Valsalva manoeuvre", "Squatting", "Passive leg raising", "Sustained handgrip"},
     "Less preload narrows the outflow tract in hypertrophic cardiomyopathy, so Valsalva strain and standing increase the murmur. Squatting and leg raising add preload, handgrip adds afterload: all three soften it.",
     "Avoid nitrates and vasodilators in obstructive hypertrophic cardiomyopathy."},
    {"top-card-cmp", "hard",
     "Which cardiac MRI finding most strongly suggests cardiac amyloidosis?",
     {"Diffuse subendocardial late gadolinium enhancement with abnormal myocardial nulling", "Mid-wall septal enhancement", "Subepicardial enhancement of the lateral wall", "Transmural enhancement in the LAD territory"},
     "Amyloid expands the extracellular space, giving diffuse subendocardial or transmural enhancement and difficulty nulling the myocardium. Mid-wall septal enhancement fits dilated cardiomyopathy, subepicardial lateral enhancement myocarditis, and territorial transmural enhancement an infarct.",
     "Low QRS voltage with a thick wall on echo should make you think of amyloid."},
    {"top-card-cmp", "hard",
     "Which drug reduces mortality in transthyretin amyloid cardiomyopathy?",
     {"Tafamidis", "Digoxin", "Verapamil", "Amiodarone"},
     "Tafamidis stabilises the transthyretin tetramer and lowered all-cause death and cardiovascular admissions. Digoxin and non-dihydropyridine calcium blockers bind amyloid fibrils and are poorly tolerated.",
     "Technetium pyrophosphate scintigraphy can diagnose transthyretin amyloid without a biopsy once light-chain disease is excluded."},
    {"top-card-valve", "easy",
     "Which echocardiographic finding defines severe aortic stenosis?",
     {"Peak aortic jet velocity of 4 m/s or more", "Mean gradient of 20 mmHg", "Valve area of 1.8 cm²", "Peak aortic jet velocity of 2.5 m/s"},
     "Severe aortic stenosis is a peak velocity of at least 4 m/s, a mean gradient of at least 40 mmHg or a valve area below 1.0 cm².",
     "Low-flow, low-gradient stenosis needs a dobutamine echo or a calcium score to confirm severity."},
    {"top-card-valve", "medium",
     "A woman with symptomatic rheumatic mitral stenosis has a valve area of 1.2 cm², pliable non-calcified leaflets and no left atrial thrombus. What is the best treatment?",
     {"Percutaneous balloon mitral commissurotomy", "Surgical mitral valve replacement", "Diuretics alone", "Transcatheter edge-to-edge repair"},
     "Favourable anatomy without thrombus or more than mild regurgitation is treated by balloon commissurotomy. Replacement is kept for unsuitable valves; edge-to-edge repair treats regurgitation, not stenosis.",
     "Exclude left atrial appendage thrombus with a transoesophageal echo before commissurotomy."},
    {"top-card-arr", "easy",
     "A 70-year-old woman with atrial fibrillation has hypertension and diabetes. What is her CHA2DS2-VASc score?",
     {"4", "2", "3", "5"},
     "Age 65–74 scores 1, female sex 1, hypertension 1 and diabetes 1: a total of 4, well above the threshold for anticoagulation.",
     "Female sex alone, without other risk factors, does not call for anticoagulation."},
    {"top-card-hf", "easy",
     "Which drug class, added to treatment of heart failure with reduced ejection fraction, lowers cardiovascular death and admissions with or without diabetes?",
     {"SGLT2 inhibitors", "DPP-4 inhibitors", "Non-dihydropyridine calcium channel blockers", "Thiazolidinediones"},
     "Dapagliflozin and empagliflozin cut cardiovascular death and heart failure admissions in patients with and without diabetes. Thiazolidinediones and verapamil or diltiazem worsen heart failure.",
     "The four pillars: ARNI or ACE inhibitor, beta-blocker, mineralocorticoid antagonist and SGLT2 inhibitor."},
    // Nephrology
    {"top-neph-ns", "easy",
     "What is the most common cause of nephrotic syndrome in children?",
     {"Minimal change disease", "Membranous nephropathy", "Focal segmental glomerulosclerosis", "IgA nephropathy"},
     "Minimal change disease causes most childhood nephrotic syndrome and usually responds to steroids, so children are treated without a biopsy.",
     "Biopsy a child who does not respond to steroids or has atypical features."},
    {"top-neph-ns", "medium",
     "Antibodies against which antigen are found in about 70% of primary membranous nephropathy?",
     {"Phospholipase A2 receptor", "Type IV collagen of the basement membrane", "Proteinase 3", "Double-stranded DNA"},
     "Anti-PLA2R antibodies mark primary membranous nephropathy and their level follows disease activity. Anti-GBM, PR3 and dsDNA antibodies point to other glomerular diseases.",
     "A negative PLA2R test should prompt a search for a secondary cause such as cancer or lupus."},
    {"top-neph-aki", "medium",
     "Which urinary finding best points to acute tubular necrosis rather than pre-renal injury?",
     {"Muddy brown granular casts with a fractional sodium excretion above 2%", "Fractional sodium excretion below 1%", "Urine osmolality above 500 mOsm/kg", "Hyaline casts only"},
     "Injured tubules cannot hold sodium or concentrate urine and shed granular casts. Low sodium excretion, concentrated urine and bland hyaline casts fit a pre-renal state.",
     "Diuretics raise the fractional sodium excretion: use fractional urea excretion instead."},
    {"top-neph-aki", "easy",
     "Which of these places acute kidney injury in KDIGO stage 3?",
     {"Creatinine three times baseline or the start of dialysis", "A creatinine rise of 0.3 mg/dL within 48 hours", "Urine output below 0.5 mL/kg/h for 6 hours", "Creatinine 1.5 times baseline"},
     "Stage 3 is creatinine three times baseline, creatinine of 4 mg/dL or more, dialysis, or anuria for 12 hours. The other findings define stage 1.",
     "Urine output criteria need an hourly measured output, usually a catheter."},
    {"top-neph-ckd", "medium",
     "Which drug slows the fall in eGFR in albuminuric chronic kidney disease, with or without diabetes?",
     {"Dapagliflozin", "Allopurinol", "Hydrochlorothiazide", "Sodium bicarbonate"},
     "SGLT2 inhibitors slowed the decline of kidney function and reduced kidney failure in patients with and without diabetes. Allopurinol did not slow decline in its trial.",
     "Expect an early, small dip in eGFR after starting an SGLT2 inhibitor: it is haemodynamic and not a reason to stop."},
    {"top-neph-ab", "easy",
     "A blood gas shows pH 7.25, bicarbonate 12 mmol/L and PaCO2 26 mmHg, with sodium 140 and chloride 104 mmol/L. What is the anion gap?",
     {"24 mmol/L, a high anion gap metabolic acidosis", "12 mmol/L, a normal anion gap acidosis", "36 mmol/L", "16 mmol/L"},
     "Anion gap = 140 − (104 + 12) = 24 mmol/L, above the normal 8–12. Think of ketones, lactate, toxic alcohols and uraemia.",
     "Correct the anion gap for a low albumin: add 2.5 for every 10 g/L below 40."},
    {"top-neph-ab", "medium",
     "In a metabolic acidosis with bicarbonate 12 mmol/L, what PaCO2 shows full respiratory compensation?",
     {"26 ± 2 mmHg", "40 mmHg", "18 mmHg", "32 mmHg"},
     "Winter's formula: expected PaCO2 = 1.5 × 12 + 8 = 26 ± 2 mmHg. A higher PaCO2 means a second, respiratory acidosis.",
     "A PaCO2 below the expected range points to a coexisting respiratory alkalosis, as in salicylate poisoning."},
    {"top-neph-na", "medium",
     "In chronic severe hyponatraemia, what is the largest safe rise in serum sodium over the first 24 hours?",
     {"8–10 mmol/L", "15 mmol/L", "20 mmol/L", "25 mmol/L"},
     "A faster rise risks osmotic demyelination; aim for 4–8 mmol/L and stay below 8 in high-risk patients such as those with alcohol use or malnutrition.",
     "If the sodium rises too fast, re-lower it with water and desmopressin."},
    // Neurology
    {"top-neuro-ich", "medium",
     "A patient had a sudden, worst-ever headache 14 hours ago; a CT of the head is normal. What is the next step?",
     {"Lumbar puncture for xanthochromia", "Discharge with analgesia", "EEG", "Repeat CT in one week"},
     "CT loses sensitivity for subarachnoid blood with time; a lumbar puncture at least 12 hours after onset looks for xanthochromia.",
     "A CT within 6 hours of onset read by an expert nearly excludes subarachnoid haemorrhage."},
    {"top-neuro-ich", "medium",
     "A patient on warfarin has an intracerebral haemorrhage with an INR of 3.5. What is the preferred reversal?",
     {"Four-factor prothrombin complex concentrate with intravenous vitamin K", "Fresh frozen plasma alone", "Protamine sulfate", "Idarucizumab"},
     "Prothrombin complex concentrate corrects the INR within minutes and vitamin K keeps it corrected. Protamine reverses heparin and idarucizumab dabigatran.",
     "Give vitamin K together with the concentrate: the factors it supplies wear off within hours."},
    {"top-neuro-ich", "easy",
     "Where does hypertensive intracerebral haemorrhage most often occur?",
     {"Putamen", "Occipital cortex", "Medulla", "Corpus callosum"},
     "Deep perforating arteries damaged by hypertension bleed in the putamen, thalamus, pons and cerebellum. Lobar bleeds in the elderly suggest amyloid angiopathy.",
     "A cerebellar haematoma above 3 cm or with hydrocephalus needs surgical evacuation."},
    {"top-neuro-ms", "easy",
     "Which CSF finding supports a diagnosis of multiple sclerosis?",
     {"Oligoclonal bands in the CSF that are absent from serum", "Protein above 2 g/L", "Neutrophil pleocytosis", "Low CSF glucose"},
     "CSF-specific oligoclonal bands show intrathecal antibody synthesis and can stand in for dissemination in time. A very high protein, neutrophils or low glucose suggest another diagnosis.",
     "Matched bands in CSF and serum point to systemic inflammation, not multiple sclerosis."},
    {"top-neuro-epi", "easy",
     "A convulsive seizure has lasted 6 minutes. What is the first-line treatment?",
     {"Intravenous lorazepam", "Intravenous levetiracetam", "Phenobarbital infusion", "Propofol anaesthesia"},
     "A benzodiazepine comes first; levetiracetam, valproate or fosphenytoin follow if seizures continue, and anaesthesia is for refractory status.",
     "Without intravenous access, give buccal midazolam."},
    {"top-neuro-nmj", "easy",
     "Which antibody is most often found in generalised myasthenia gravis?",
     {"Acetylcholine receptor antibody", "MuSK antibody", "Voltage-gated calcium channel antibody", "Anti-GM1 antibody"},
     "About 85% of generalised myasthenia is acetylcholine receptor antibody positive; MuSK antibodies explain part of the remainder.",
     "Image the chest for a thymoma in every new case."},
    {"top-neuro-nmj", "medium",
     "A smoker has proximal weakness that improves briefly with exercise, a dry mouth and absent reflexes. What is the likely diagnosis?",
     {"Lambert–Eaton myasthenic syndrome", "Myasthenia gravis", "Polymyositis", "Motor neurone disease"},
     "Antibodies to presynaptic calcium channels cause weakness with post-exercise facilitation and autonomic symptoms; half of cases go with small cell lung cancer.",
     "Repetitive nerve stimulation at high rates shows an increment of more than 100%."},
    {"top-neuro-neuropathy", "easy",
     "Two weeks after diarrhoea, a man has ascending weakness and areflexia; CSF protein is raised with a normal cell count. What is the diagnosis?",
     {"Guillain–Barré syndrome", "Myasthenia gravis", "Transverse myelitis", "Botulism"},
     "Albuminocytological dissociation after a Campylobacter infection is typical of Guillain–Barré syndrome.",
     "A CSF count above 50 cells/µL should prompt a search for HIV, Lyme disease or lymphoma."},
    {"top-neuro-neuropathy", "medium",
     "In Guillain–Barré syndrome, which finding calls for elective intubation?",
     {"Vital capacity below 20 mL/kg", "Preserved tendon reflexes", "Sensory symptoms only", "Progression over four weeks"},
     "The 20/30/40 rule: vital capacity below 20 mL/kg, inspiratory pressure weaker than −30 cmH2O or expiratory pressure below 40 cmH2O.",
     "Oxygen saturation falls late in neuromuscular failure; measure the vital capacity."},
    // Gastroenterology
    {"top-gastro-hep", "easy",
     "Which hepatitis B serology shows immunity from vaccination alone?",
     {"Anti-HBs positive, anti-HBc negative, HBsAg negative", "Anti-HBs positive and anti-HBc positive", "HBsAg positive with IgM anti-HBc", "Anti-HBc positive alone"},
     "The vaccine contains only surface antigen, so it raises anti-HBs without anti-HBc. Anti-HBc with anti-HBs means past infection.",
     "Isolated anti-HBc may be occult infection: check HBV DNA before immunosuppression."},
    {"top-gastro-panc", "easy",
     "Without imaging, which finding with typical pain is enough to diagnose acute pancreatitis?",
     {"Serum lipase or amylase at least three times the upper limit of normal", "CRP above 150 mg/L", "Hypocalcaemia", "Leucocytosis"},
     "Two of three criteria make the diagnosis: typical pain, enzymes at three times normal, and imaging. CRP measures severity, not diagnosis.",
     "Enzyme levels do not predict severity."},
    {"top-gastro-panc", "hard",
     "Six weeks after acute pancreatitis, a patient has a large symptomatic walled-off necrosis. What is the first-line intervention?",
     {"Endoscopic transmural drainage, with necrosectomy if needed", "Open surgical necrosectomy", "Imipenem alone", "Parenteral nutrition alone"},
     "The step-up approach starts with endoscopic or percutaneous drainage once the collection has walled off; open necrosectomy carries more complications.",
     "Delay intervention for about four weeks so that the necrosis can wall off."},
    {"top-gastro-bil", "easy",
     "Charcot's triad is fever, jaundice and which third feature?",
     {"Right upper quadrant pain", "Hypotension", "Confusion", "Pruritus"},
     "Charcot's triad signals acute cholangitis. Reynolds' pentad adds hypotension and confusion and means severe disease.",
     "Cholangitis needs biliary drainage, usually by ERCP, within 24–48 hours; sooner if severe."},
    {"top-gastro-bil", "medium",
     "A 45-year-old with ulcerative colitis has cholestatic liver tests; MRCP shows multifocal strictures and dilatations of intra- and extrahepatic ducts. What is the diagnosis?",
     {"Primary sclerosing cholangitis", "Primary biliary cholangitis", "Choledocholithiasis", "Ascending cholangitis"},
     "Beaded ducts on MRCP in a patient with colitis are typical of primary sclerosing cholangitis. Primary biliary cholangitis spares the large ducts and is antimitochondrial antibody positive.",
     "Check IgG4 to exclude IgG4-related sclerosing cholangitis, which responds to steroids."},
    {"top-gastro-ibd", "easy",
     "Which biopsy finding favours Crohn's disease over ulcerative colitis?",
     {"Non-caseating granulomas", "Continuous inflammation from the rectum", "Crypt abscesses", "Inflammation confined to the mucosa"},
     "Granulomas and transmural inflammation mark Crohn's disease; continuous mucosal disease from the rectum is ulcerative colitis. Crypt abscesses occur in both.",
     "Smoking protects against ulcerative colitis but worsens Crohn's disease."},
    {"top-gastro-ibd", "medium",
     "Acute severe ulcerative colitis has not responded to 3 days of intravenous hydrocortisone. What is an appropriate rescue therapy?",
     {"Infliximab", "A higher dose of oral mesalazine", "Rectal budesonide", "Loperamide"},
     "Infliximab or ciclosporin is the medical rescue at day 3; failure of rescue leads to colectomy. Antidiarrhoeals risk toxic megacolon.",
     "Give venous thromboembolism prophylaxis to every admitted patient with colitis."},
    {"top-gastro-ugi", "medium",
     "Which Glasgow–Blatchford score lets a patient with upper GI bleeding be managed as an outpatient?",
     {"0–1", "3–4", "5–6", "8 or more"},
     "A score of 0 or 1 marks a very low risk of needing intervention or dying, so early discharge with outpatient endoscopy is safe.",
     "Give a restrictive transfusion, aiming for a haemoglobin of 7–8 g/dL, unless there is cardiac disease."},
};
// clang-format on

const char* const kLetters[] = {"A", "B", "C", "D"};

// Reads a text field without throwing: a value that is not an object, a missing key and a field
// that is not a string all give an empty string. Callers can therefore compare the result
// directly, and an exam with no kind simply fails the test for "test".
std::string topicPaperText(const Json& object, const char* key) {
    // The order of the checks matters. The object is const, and operator[] on a const JSON object
    // must not be given a key that is absent, so contains() has to come before it; get() would
    // throw on a number or null, so is_string() comes before that.
    return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>() : std::string();
}

// "q-card-101" for the first added cardiology question: the bank's own ids stop below 100.
std::string questionId(const std::string& prefix, int number) {
    // The number is counted from 1, so the first id ends in 101. It has to stay the last part
    // after a hyphen, because buildQuestion() cuts the display id from whatever follows the last
    // one.
    return "q-" + prefix + "-" + std::to_string(100 + number);
}

// Gives the short subject name used inside question and exam ids: "cat-card" becomes "card", and
// an id without the "cat-" start is returned whole.
std::string prefixOf(const std::string& subjectId) {
    // Searching backwards from position 0 can match only at the very start, so a "cat-" further
    // along is left alone. The 4 is the length of "cat-" and has to change with it.
    return subjectId.rfind("cat-", 0) == 0 ? subjectId.substr(4) : subjectId;
}

// Where a topic sits in the subject tree. A category of the JSON is called a subject here and a
// subcategory a chapter. The strings are copies, so a place does not depend on the JSON it was
// read from.
struct TopicPlace {
    // topicPlaces() fills these by position and all five are strings, so a changed order here
    // would still compile but put names where ids belong. Change both together.
    std::string subjectId, subjectName, chapterId, chapterName, topicName;
};

// Flattens the three levels of the subject tree into one map keyed by topic id, so that a table
// row, which knows only its topic, can find its subject and chapter. If an id is listed twice, the
// later entry replaces the earlier one.
std::map<std::string, TopicPlace> topicPlaces(const Json& subjects) {
    std::map<std::string, TopicPlace> places;
    // A missing list falls back to an empty array, so that branch adds nothing. value() throws on
    // anything but an object, so the categories and subcategories themselves have to be objects.
    // It returns a copy, which the range-for keeps alive until its loop ends.
    for (const auto& c : subjects.value("categories", Json::array()))
        for (const auto& sub : c.value("subcategories", Json::array()))
            for (const auto& t : sub.value("topics", Json::array()))
                places[topicPaperText(t, "_id")] = {topicPaperText(c, "_id"), topicPaperText(c, "category_name"), topicPaperText(sub, "_id"),
                                          topicPaperText(sub, "subcategory_name"), topicPaperText(t, "topic_name")};
    return places;
}

// Turns a table row into a full question in the bank's JSON shape. The row gives the words, the
// place gives the subject and chapter, and tableIndex decides both the correct letter and the page
// of the textbook reference. The index has to be zero or more: a negative remainder would match no
// slot, and the correct answer would be left out.
Json buildQuestion(const ExtraQuestion& row, int tableIndex, const std::string& id, const TopicPlace& place) {
    // The key moves over A–D with the row, so a student cannot learn that it is always A.
    const int keyAt = tableIndex % 4;
    Json options = Json::array();
    // Next wrong answer to hand out. It starts at 1 because options[0] is the correct one.
    int other = 1;
    // Fills A to D in order. With tableIndex 2 the key is slot 2, so A gets options[1], B gets
    // options[2], C gets the correct options[0] and D gets options[3].
    for (int slot = 0; slot < 4; ++slot) {
        // The increment runs only when a wrong answer is taken, so the wrong answers keep their
        // table order. Three of the four slots take one, which means the last index read is 3 and
        // the array is not overrun.
        const char* title = slot == keyAt ? row.options[0] : row.options[other++];
        // The option's id and letter follow the slot and not the table position, so the first
        // option shown for q-card-101 is q-card-101-o1 whichever text it holds.
        options.push_back({{"_id", id + "-o" + std::to_string(slot + 1)}, {"value", kLetters[slot]},
                           {"answer_title", title}, {"answer_image", ""}, {"percentage", "0"}});
    }
    // Becomes the front of the display id: subject "cat-card" and question "q-card-101" give
    // "CARD-101".
    std::string upper = prefixOf(place.subjectId);
    // toupper() is undefined for negative values, which a plain char above 127 can be, hence the
    // cast to unsigned char first.
    for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::string reference = "Faculty notes, " + place.subjectName + " — " + place.chapterName;
    // Each inner pair starts with a string, which is what makes the JSON library build an object
    // here and not an array of arrays. correct_option uses the same keyAt as the loop above, and
    // that keeps the stored letter on the slot holding options[0]. topic_id is what extend() later
    // matches on to put the question on its topic's paper.
    return Json{{"_id", id},
                {"mcq_display_id", upper + "-" + id.substr(id.rfind('-') + 1)},
                {"subject_id", place.subjectId},
                {"chapter_id", place.chapterId},
                {"topic_id", row.topicId},
                {"topicName", place.topicName},
                {"subtopicName", place.chapterName},
                {"question_text", std::string("<p>") + row.stem + "</p>"},
                {"question_image", Json::array()},
                {"question_tables", Json::array()},
                {"options", options},
                {"correct_option", kLetters[keyAt]},
                {"explanation", std::string(row.explanation) + "\n\n## Clinical Pearl\n" + row.pearl + "\n\n📚 Reference: " + reference},
                {"concise_explanation", row.explanation},
                {"concise_source", "Faculty notes, " + place.subjectName},
                {"explanation_image", Json::array()},
                {"explanation_tables", Json::array()},
                {"difficulty", row.difficulty},
                {"question_type", "single_correct"},
                {"estimated_time_seconds", 60},
                {"created_at", "2025-02-03T09:00:00.000Z"},
                {"updated_at", "2025-02-03T09:00:00.000Z"},
                {"textbook_refs", Json::array({{{"book", "Faculty notes: " + place.subjectName}, {"chapter", place.chapterName}, {"page", 60 + tableIndex}}})}};
}

// Gives the time allowed as an hours:minutes:seconds text worked out from the number of questions.
std::string duration(int questions) {
    // Whole-number arithmetic for one and a half minutes each, where adding 1 before halving
    // rounds a half minute up: 4 questions give 13 / 2 = 6 minutes, and 3 give 10 / 2 = 5 instead
    // of 4.5.
    const int minutes = (questions * 3 + 1) / 2;  // ninety seconds a question
    char buf[16];
    std::snprintf(buf, sizeof buf, "00:%02d:00", minutes);
    // The return type is std::string, so the characters are copied out before the local buffer
    // goes away.
    return buf;
}

// Builds the exam entry for one topic. testNumber shows in both the id and the name, as in
// "exam-card-t3" and "Test 3", so it has to be unique within the subject. order affects only the
// dates. The scoring appears twice, in the marks fields and in the instruction text, and the two
// have to be changed together.
Json buildPaper(const std::string& topicId, const TopicPlace& place, int testNumber, const Json& questionIds, int order) {
    const std::string prefix = prefixOf(place.subjectId);
    char day[40];
    // The remainder keeps the day between 03 and 27, so every date exists in February: order 0
    // gives the 3rd, 24 gives the 27th, and 25 starts again at the 3rd.
    std::snprintf(day, sizeof day, "2025-02-%02dT09:00:00.000Z", 3 + order % 25);
    return Json{{"_id", "exam-" + prefix + "-t" + std::to_string(testNumber)},
                {"exam_name", place.subjectName + " Test " + std::to_string(testNumber) + ": " + place.topicName},
                {"kind", "test"},
                {"time_duration", duration(static_cast<int>(questionIds.size()))},
                {"question_ids", questionIds},
                {"category_id", place.subjectId},
                {"subcategory_id", place.chapterId},
                {"topic_id", topicId},
                {"marks_awarded", 4},
                {"marks_deducted", 1},
                {"negative_marking", true},
                {"instruction", "<ul><li>Each correct answer scores +4; each wrong answer costs 1 mark.</li><li>Unanswered questions score 0.</li><li>You may mark questions for review and return to them before submitting.</li></ul>"},
                {"fromtime", "2025-01-01T00:00:00.000Z"},
                {"totime", "2030-12-31T23:59:59.000Z"},
                {"isDeclaration", true},
                {"declarationTime", "2025-02-10T12:00:00.000Z"},
                {"difficulty", "mixed"},
                {"exam_type", "test"},
                {"target_exam_year", 2026},
                {"created_at", day},
                {"updated_at", day},
                {"cdn_version", 1},
                {"subject_names", Json::array({place.subjectName})},
                {"topic_names", Json::array({place.topicName})}};
}

}  // namespace

// Works in place on questions and exams and only appends, so existing entries keep their content
// and position. Call it once for a given pair of arrays: question numbers start again from 101 on
// each call, so a second run would append the same ids again.
void TopicPaperSeed::extend(const Json& subjects, Json& questions, Json& exams) {
    // Input of the wrong shape leaves both arrays untouched. The check comes before any change
    // because value() throws on a non-object and push_back() on most values that are not arrays,
    // which could otherwise stop the work halfway.
    if (!subjects.is_object() || !questions.is_array() || !exams.is_array()) return;
    // Built once up front, so a table row costs one map lookup instead of another walk through the
    // tree.
    const auto places = topicPlaces(subjects);

    // The added questions, numbered per subject.
    std::map<std::string, int> addedPerSubject;
    // Counts the rows that were kept, not the rows of the table, so the correct letter still moves
    // A, B, C, D in turn when some rows are skipped. If the first two rows have no topic, the
    // third gets index 0 and its key is A.
    int tableIndex = 0;
    for (const auto& row : kExtraQuestions) {
        const auto place = places.find(row.topicId);
        // Without a place there is no subject or chapter to write into the question. Skipping
        // here, before either counter moves, leaves no gap in the ids.
        if (place == places.end()) continue;
        // A subject seen for the first time starts at 0 in the map and is raised to 1 before use,
        // giving 101. The count is separate from tableIndex: if nine questions of one subject went
        // in before the first of another, that one is still numbered 101, while its index 9 puts
        // the key on B.
        const std::string id = questionId(prefixOf(place->second.subjectId), ++addedPerSubject[place->second.subjectId]);
        // The index is passed first and raised afterwards, so the first question kept has index 0.
        questions.push_back(buildQuestion(row, tableIndex++, id, place->second));
    }

    // Tests already present for each subject. This has to be complete before the first new paper
    // is numbered, since new numbers carry on from it: a subject with three tests gets number 4
    // next.
    std::map<std::string, int> testsPerSubject;
    QSet<QString> papered;
    for (const auto& e : exams) {
        // Exams of another kind, or with no kind, neither count towards the test numbers nor stop
        // their topic from getting a paper.
        if (topicPaperText(e, "kind") != "test") continue;
        // Marks the topic as already having a test. The ids are turned into QString to fit the
        // set, and the lookup further down has to convert in the same way.
        papered.insert(QString::fromStdString(topicPaperText(e, "topic_id")));
        // Keyed by the exam's category_id, which is the same id as a place's subjectId; that is
        // what lets the existing count and the new numbers share one map.
        ++testsPerSubject[topicPaperText(e, "category_id")];
    }

    // Topics in the order the bank lists them, so test numbers follow the chapters.
    int order = 0;
    for (const auto& c : subjects.value("categories", Json::array()))
        for (const auto& sub : c.value("subcategories", Json::array()))
            for (const auto& t : sub.value("topics", Json::array())) {
                const std::string topicId = topicPaperText(t, "_id");
                // A topic that already has a test is left as it is, even if questions were added
                // to it above: they join the bank but no existing paper is altered.
                if (papered.contains(QString::fromStdString(topicId))) continue;
                // The topic's bank questions first, then the ones added above.
                Json ids = Json::array();
                // Scans every question for each topic still without a test. The added ones were
                // pushed onto the end of the same array, which is what puts them after the bank's
                // own on the paper.
                for (const auto& q : questions)
                    if (topicPaperText(q, "topic_id") == topicId) ids.push_back(topicPaperText(q, "_id"));
                // A topic with no questions gets no paper. Leaving before the counters below keeps
                // test numbers and dates running without gaps.
                if (ids.empty()) continue;
                // at() throws for an unknown id, but the map was filled by the same walk over the
                // same subjects, so each topic reached here is in it. The map does not change
                // after that, so the reference stays valid.
                const TopicPlace& place = places.at(topicId);
                // The test number is raised before use and so starts one past the existing count,
                // while order is raised after use and starts at 0. Both move only when a paper is
                // really added.
                exams.push_back(buildPaper(topicId, place, ++testsPerSubject[place.subjectId], ids, order++));
            }
}

}  // namespace sandbox
