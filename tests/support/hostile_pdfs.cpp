/*
 * Builds PDF documents in memory as byte strings. writtenPdf goes through Qt's writer and a
 * temporary file, while the other builders write object bodies by hand and give them to
 * pdfOfObjects, which numbers them and works out the cross-reference table. References such as "2
 * 0 R" are fixed text in those bodies, so the order of the list must agree with them.
 */
#include "tests/support/hostile_pdfs.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <zlib.h>

namespace testing_support::hostile_pdfs {

QByteArray writtenPdf(int pages) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    {
        // Leaving this block destroys the painter and then the writer, which completes the file
        // before it is read back.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        for (int i = 0; i < pages; ++i) {
            // The writer starts out with one page, so only the later ones need a call; a count of
            // 0 still gives one blank page.
            if (i > 0) writer.newPage();
            painter.drawText(100, 100, QStringLiteral("page %1").arg(i + 1));
        }
    }
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray pdfOfObjects(const QList<QByteArray>& objects) {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    offsets.reserve(objects.size());
    for (int i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, so it points at its "n 0 obj" line.
        // The header is 9 bytes long, which makes the first offset 9.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the head of the free list and belongs to no object, so three objects give a table
    // size of 4.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, since readers find one by multiplication: ten digits,
    // then ten more characters including the space before the newline.
    for (qsizetype o : offsets) pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    return pdf + "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
}

QByteArray lyingPageTree() {
    return pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 100000 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"});
}

QByteArray selfHoldingPageTree() {
    return pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"});
}

// The same megabyte of blanks, compressed once and flushed so that it refers to nothing before
// it, is repeated 1024 times; the checksum is that of the whole gibibyte.
QByteArray flateBomb() {
    const QByteArray blanks(1 << 20, ' ');
    z_stream z{};
    // Negative window bits ask for raw deflate without header or checksum; both are added by hand
    // below, around the repeated data.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    auto deflateAll = [&](const QByteArray& in, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = uInt(in.size());
        z.next_out = reinterpret_cast<Bytef*>(piece.data());
        z.avail_out = uInt(piece.size());
        // Called once per input, so the whole output has to fit in the 64 KiB piece; a megabyte of
        // one repeated character shrinks far below that.
        deflate(&z, flush);
        return piece.left(piece.size() - qsizetype(z.avail_out));
    };
    // A full flush also ends on a byte boundary, which is what lets copies be joined end to end.
    const QByteArray megabyte = deflateAll(blanks, Z_FULL_FLUSH);
    // Finishing with no input yields just the closing block, needed once after the last copy.
    const QByteArray end = deflateAll(QByteArray(), Z_FINISH);
    deflateEnd(&z);
    const uLong one = adler32(1, reinterpret_cast<const Bytef*>(blanks.constData()), uInt(blanks.size()));
    uLong check = one;
    QByteArray stream("\x78\xda", 2);
    stream.reserve(megabyte.size() * 1024 + 64);
    stream += megabyte;
    // Starts at 1 because the stream and the checksum each hold the first copy already.
    for (int i = 1; i < 1024; ++i) {
        stream += megabyte;
        check = adler32_combine(check, one, blanks.size());
    }
    stream += end;
    // The zlib trailer stores the checksum with its highest byte first.
    for (int shift = 24; shift >= 0; shift -= 8) stream += char((check >> shift) & 0xff);
    return pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R >>",
                         "<< /Length " + QByteArray::number(stream.size()) + " /Filter /FlateDecode >>\nstream\n" + stream +
                             "\nendstream"});
}

QByteArray manyPages(int pages) {
    QByteArray kids;
    kids.reserve(pages * 10);
    // Objects 1 and 2 are the catalogue and the page tree, so pages start at 3: two pages give "3
    // 0 R 4 0 R ".
    for (int i = 0; i < pages; ++i) kids += QByteArray::number(i + 3) + " 0 R ";
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                              "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>"};
    objects.reserve(pages + 2);
    for (int i = 0; i < pages; ++i) objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>";
    return pdfOfObjects(objects);
}

}  // namespace testing_support::hostile_pdfs
