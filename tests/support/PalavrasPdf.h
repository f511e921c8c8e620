#pragma once
// The words of a PDF page with their horizontal extent in points, as
// pdftotext -bbox reads them: where a text stands on the printed page.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace orlavo::test {

struct PalavraPdf {
    QString texto;
    double xMin = 0, xMax = 0, yMin = 0;
};

// The words of page `pagina` (from 1).
inline std::vector<PalavraPdf> PalavrasPdf(const QString& pdf, int pagina = 1)
{
    QProcess p;
    const QString n = QString::number(pagina);
    p.start(QStringLiteral("pdftotext"), {"-bbox", "-f", n, "-l", n, pdf, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                      "xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    std::vector<PalavraPdf> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()});
    }
    return out;
}

// The first word that reads `texto`; a failure when there is none.
inline PalavraPdf PalavraDoPdf(const std::vector<PalavraPdf>& palavras, const QString& texto)
{
    for (const PalavraPdf& p : palavras)
        if (p.texto == texto) return p;
    ADD_FAILURE() << "no word " << texto.toStdString() << " in the PDF";
    return {};
}

} // namespace orlavo::test
