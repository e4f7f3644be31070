#include "sandbox/src/media_catalogue.h"

namespace sandbox {

using Motif = MediaGenerator::Motif;

QList<MediaGenerator::Picture> MediaCatalogue::pictures() {
    return {
        // Pictures inside question stems and explanations.
        {"images/ecg-strip.png", 800, 300, 350, "Lead II rhythm strip", "25 mm/s · 10 mm/mV", Motif::Ecg},
        {"images/ecg-strip-marked.png", 800, 300, 350, "Lead II rhythm strip", "Name the numbered waves", Motif::EcgMarked},
        {"images/renal-biopsy.png", 640, 400, 20, "Renal biopsy, PAS stain", "Glomerular changes at 400×", Motif::Kidney},
        {"images/brain-mri.png", 640, 400, 220, "MRI brain, FLAIR axial", "Periventricular signal change", Motif::Brain},
        {"images/endoscopy.png", 640, 400, 30, "Upper GI endoscopy", "Distal oesophagus and cardia", Motif::Gut},
        {"images/chest-xray.png", 640, 400, 200, "Chest radiograph, PA view", "Cardiothoracic ratio marked", Motif::Lungs},
        // Subject and video thumbnails.
        {"images/thumb-cardiology.png", 480, 270, 350, "Cardiology", "Super-speciality prep", Motif::Ecg},
        {"images/thumb-nephrology.png", 480, 270, 20, "Nephrology", "Super-speciality prep", Motif::Kidney},
        {"images/thumb-neurology.png", 480, 270, 220, "Neurology", "Super-speciality prep", Motif::Brain},
        {"images/thumb-gastroenterology.png", 480, 270, 30, "Gastroenterology", "Super-speciality prep", Motif::Gut},
        {"images/thumb-pulmonology.png", 480, 270, 200, "Pulmonology", "Super-speciality prep", Motif::Lungs},
        // Home banners.
        {"images/banner-grand-mock.png", 1200, 400, 260, "Grand Mock 1 is live", "Full-length, all-India rank", Motif::Plain},
        {"images/banner-printed-notes.png", 1200, 400, 140, "Printed notes, delivered", "Cardiology and nephrology volumes", Motif::Book},
        {"images/banner-live-class.png", 1200, 400, 300, "Live: ECG masterclass", "Sunday, 7 pm", Motif::Ecg},
        // Printed-notes covers and the blog header.
        {"images/book-cardiology.png", 400, 560, 350, "Cardiology", "Printed notes, vol. 1", Motif::Book},
        {"images/book-nephrology.png", 400, 560, 20, "Nephrology", "Printed notes, vol. 1", Motif::Book},
        {"images/book-neurology.png", 400, 560, 220, "Neurology", "Printed notes, vol. 1", Motif::Book},
        {"images/book-gastroenterology.png", 400, 560, 30, "Gastroenterology", "Printed notes, vol. 1", Motif::Book},
        {"images/blog-header.png", 960, 360, 180, "From the faculty desk", "Strategy, schedules and results", Motif::Plain},
        {"images/avatar.png", 256, 256, 160, "", "", Motif::Plain},
        // Cover illustrations of papers and chapters (POST /api/illustrations/lookup), one pair
        // per subject and one for the mixed-subject mocks.
        {"images/illustration-cardiology-landscape.png", 480, 270, 350, "", "", Motif::Ecg},
        {"images/illustration-cardiology-portrait.png", 270, 400, 350, "", "", Motif::Ecg},
        {"images/illustration-nephrology-landscape.png", 480, 270, 20, "", "", Motif::Kidney},
        {"images/illustration-nephrology-portrait.png", 270, 400, 20, "", "", Motif::Kidney},
        {"images/illustration-neurology-landscape.png", 480, 270, 220, "", "", Motif::Brain},
        {"images/illustration-neurology-portrait.png", 270, 400, 220, "", "", Motif::Brain},
        {"images/illustration-gastroenterology-landscape.png", 480, 270, 30, "", "", Motif::Gut},
        {"images/illustration-gastroenterology-portrait.png", 270, 400, 30, "", "", Motif::Gut},
        {"images/illustration-mixed-landscape.png", 480, 270, 260, "", "", Motif::Book},
        {"images/illustration-mixed-portrait.png", 270, 400, 260, "", "", Motif::Book},
    };
}

QList<MediaGenerator::Document> MediaCatalogue::documents() {
    return {
        {"pdf/cardiology-notes.pdf", "Cardiology notes",
         {"Acute coronary syndromes\nUnstable angina, NSTEMI and STEMI form a continuum defined by symptoms, ECG and troponin.\n"
          "Troponin rises 3-4 h after onset and stays up for 10-14 days.\n"
          "Early invasive strategy within 24 hours is preferred in high-risk NSTEMI (GRACE score above 140).\n"
          "Door-to-balloon time under 90 minutes.",
          "Heart failure with reduced ejection fraction\nFour pillars: ARNI or ACE inhibitor, evidence-based beta-blocker, "
          "mineralocorticoid receptor antagonist and SGLT2 inhibitor.\nNYHA class IV: symptoms at rest.\n"
          "Titrate to target doses every two to four weeks.",
          "Valvular disease\nSevere aortic stenosis: valve area below 1.0 cm², mean gradient above 40 mmHg, jet velocity above 4 m/s.\n"
          "Symptomatic severe stenosis is an indication for replacement, surgical or transcatheter.",
          "Arrhythmias\nCHA2DS2-VASc guides anticoagulation in atrial fibrillation; a score of 2 or more in men warrants it.\n"
          "Wide-complex tachycardia in structural heart disease is ventricular until proven otherwise."}},
        {"pdf/nephrology-notes.pdf", "Nephrology notes",
         {"Glomerular disease\nNephrotic syndrome: proteinuria above 3.5 g/day, hypoalbuminaemia, oedema and hyperlipidaemia.\n"
          "Anti-PLA2R antibodies identify most primary membranous nephropathy.",
          "Acute kidney injury\nKDIGO staging uses creatinine rise and urine output.\nFractional excretion of sodium below 1% suggests a prerenal cause.",
          "Acid-base\nAnion gap = Na − (Cl + HCO3); correct for albumin.\nWinter's formula: expected pCO2 = 1.5 × HCO3 + 8 ± 2."}},
        {"pdf/neurology-notes.pdf", "Neurology notes",
         {"Stroke\nIntravenous thrombolysis within 4.5 hours of onset; mechanical thrombectomy for large-vessel occlusion up to 24 hours "
          "in selected patients.",
          "Demyelination\nMcDonald criteria require dissemination in space and time; CSF oligoclonal bands can substitute for time.",
          "Neuromuscular disease\nMyasthenia gravis: anti-AChR antibodies, decremental response on repetitive nerve stimulation."}},
        {"pdf/gastroenterology-notes.pdf", "Gastroenterology notes",
         {"Liver\nChild-Pugh and MELD scores estimate prognosis in cirrhosis; MELD drives transplant listing.",
          "Pancreas\nRevised Atlanta classification: interstitial oedematous versus necrotising pancreatitis.",
          "Luminal disease\nUlcerative colitis starts in the rectum and extends proximally without skip lesions."}},
    };
}

QList<MediaGenerator::Video> MediaCatalogue::videos() {
    QList<MediaGenerator::Video> out{
        // H.264 through its parser: the muxer then writes real timestamps, so players read the
        // clip as its full 4 s (MPEG-4 part 2 straight into the muxer read as one 40 ms frame).
        {"video/sample.mp4", "openh264enc bitrate=300000 ! h264parse ! mp4mux faststart=true", kSampleSeconds},
        {"video/sample.webm", "vp8enc deadline=1 ! webmmux", kSampleSeconds},
    };
    // A lecture-long clip: one still frame a second, 160 × 96, bars without the noise patch, so
    // a quarter of an hour is some 25 KB and takes well under a second to make.
    for (int seconds : lectureLengths()) {
        for (const char* extension : {"mp4", "webm"}) {
            const bool mp4 = QLatin1String(extension) == QLatin1String("mp4");
            MediaGenerator::Video clip{lectureClip(seconds, QLatin1String(extension)),
                                       mp4 ? QStringLiteral("openh264enc ! h264parse ! mp4mux faststart=true")
                                           : QStringLiteral("vp8enc deadline=1 ! webmmux"),
                                       seconds};
            clip.width = 160;
            clip.height = 96;
            clip.framesPerSecond = 1;
            clip.pattern = QStringLiteral("smpte75");
            out.append(clip);
        }
    }
    return out;
}

QList<int> MediaCatalogue::lectureLengths() {
    // 14:25, 15:05, 16:50, 17:45, 18:40, 19:30, 21:10 and 22:15 (sandbox/data/content.json).
    return {865, 905, 1010, 1065, 1120, 1170, 1270, 1335};
}

QString MediaCatalogue::lectureClip(int seconds, const QString& extension) {
    if (seconds <= kSampleSeconds || !lectureLengths().contains(seconds)) return QStringLiteral("video/sample.") + extension;
    return QStringLiteral("video/lecture-%1s.%2").arg(seconds).arg(extension);
}

int MediaCatalogue::documentPages(const QString& url) {
    const QString name = url.section(QStringLiteral("/media/"), 1);
    for (const MediaGenerator::Document& d : documents())
        if (!name.isEmpty() && d.name == name) return int(d.pages.size());
    return 0;
}

QString MediaCatalogue::hlsFolder() { return QStringLiteral("video/hls"); }

}  // namespace sandbox
