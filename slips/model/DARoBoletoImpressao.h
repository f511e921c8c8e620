#pragma once
// Printing, PDF, HTML, picture and e-mail hooks of the slip component. The
// component renders nothing itself: a print engine derived from
// TDARoBoletoFCClass renders the titles of the component it is linked to, and
// a mail component derived from TDARoMail sends them. Neither belongs to this
// program; both are linked at run time through TDARoBoleto::SetDARoBoletoFC /
// SetMAIL (or the engine's SetDARoBoleto).
//
// Links are non-owning and two-way: writing either side unlinks the previous
// partner and links the new one back; destroying the component, an engine or
// a mail component clears the links that point at it.
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoPropriedade.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QIODevice;

namespace orlavo {

class TDARoBoleto;

// The base class of print engines: output settings, file-name rules and the
// checks that run before an engine renders. An engine overrides both forms of
// Imprimir to render the linked component's titles as Filtro, MostrarPreview,
// MostrarSetup, PrinterName, NomeArquivo, IndiceImprimirIndividual, LayOut and
// the margins say; every other operation sets those settings and calls
// Imprimir. The base Imprimir only checks.
class TDARoBoletoFCClass {
    DARO_PROPRIEDADE(TDARoBolLayOut, LayOut, lPadrao)
    DARO_PROPRIEDADE(bool, MostrarPreview, true)
    DARO_PROPRIEDADE(bool, MostrarSetup, true)
    DARO_PROPRIEDADE(bool, MostrarProgresso, true)
    DARO_PROPRIEDADE(TDARoBoletoFCFiltro, Filtro, fiNenhum)
    DARO_PROPRIEDADE(QString, SoftwareHouse)
    DARO_PROPRIEDADE(QString, PrinterName)
    DARO_PROPRIEDADE(bool, CalcularNomeArquivoPDFIndividual, true)
    // Password of generated PDF files: a setting, never logged or shown.
    DARO_PROPRIEDADE(QString, PdfSenha)
    DARO_PROPRIEDADE(bool, AlterarEscalaPadrao, false)
    DARO_PROPRIEDADE(int, NovaEscala, 96)
    DARO_PROPRIEDADE(QString, TituloPreview)
    DARO_PROPRIEDADE(double, MargemInferior, 0.0)
    DARO_PROPRIEDADE(double, MargemSuperior, 0.0)
    DARO_PROPRIEDADE(double, MargemEsquerda, 0.0)
    DARO_PROPRIEDADE(double, MargemDireita, 0.0)
    // Index in the component's title list of the single title to output; -1
    // for all titles. Put back by every single-title request, also on error.
    DARO_PROPRIEDADE(int, IndiceImprimirIndividual, -1)
public:
    TDARoBoletoFCClass() = default;
    virtual ~TDARoBoletoFCClass();
    TDARoBoletoFCClass(const TDARoBoletoFCClass&) = delete;
    TDARoBoletoFCClass& operator=(const TDARoBoletoFCClass&) = delete;

    // Supplies the bank logo (picture bytes) instead of the logo file.
    std::function<void(QByteArray& PictureLogo, int NumeroBanco)> OnObterLogo;

    TDARoBoleto* DARoBoleto() const { return fDARoBoleto; }
    void SetDARoBoleto(TDARoBoleto* ABoleto);

    int NumCopias() const { return fNumCopias; }
    // A negative number of copies is stored as 0.
    void SetNumCopias(int valor) { fNumCopias = valor < 0 ? 0 : valor; }

    // Logo folder: written trimmed without trailing separators; read empty it
    // becomes the application's "Logos" folder and stays so.
    QString DirLogo() const;
    void SetDirLogo(const QString& valor);
    // DirLogo + the linked bank's number as three digits + ".png" when that
    // file exists, else ".bmp"; empty without a linked component.
    QString ArquivoLogo() const;

    // Output file: the folder of the written text (or the application's
    // folder) + its file name (or "boleto"); computed once and kept until the
    // next write.
    QString NomeArquivo() const;
    void SetNomeArquivo(const QString& valor);

    // The PDF name of title AIndex alone, from a name N: N without its
    // extension + "_" + the digits of the title's NumeroDocumento + ".pdf"
    // (the application's folder + digits + ".pdf" when N is empty).
    QString NomeArquivoPDFIndividual(const QString& N, int AIndex) const;

    // Loads the bank logo: OnObterLogo when set, else the ArquivoLogo file.
    void CarregaLogo(QByteArray& PictureLogo, int NumeroBanco) const;

    virtual void Imprimir();
    virtual void Imprimir(QIODevice* AStream);
    virtual QString GerarPDF();
    virtual QString GerarPDF(int AIndex);
    virtual void GerarPDF(QIODevice* AStream);
    virtual void GerarPDF(int AIndex, QIODevice* AStream);
    virtual void GerarHTML();
    virtual void GerarJPG();

protected:
    // The checks of the base Imprimir: a linked component with titles.
    void ChecarComponenteComTitulos() const;

private:
    friend class TDARoBoleto;
    void GerarArquivo(const QString& extensao, TDARoBoletoFCFiltro filtro);

    TDARoBoleto* fDARoBoleto = nullptr;
    int fNumCopias = 1;
    mutable QString fDirLogo;
    QString fNomeArquivo;
    mutable QString fCaminhoCalculado;
};

// The mail component the slip component sends slips through. Its transport
// is its own; the component only fills the message and calls Enviar.
class TDARoMail {
public:
    TDARoMail() = default;
    virtual ~TDARoMail();
    TDARoMail(const TDARoMail&) = delete;
    TDARoMail& operator=(const TDARoMail&) = delete;

    // Forgets recipients, subject, bodies and attachments.
    virtual void Clear() = 0;
    virtual void AddAddress(const QString& email, const QString& nome) = 0;
    virtual void AddCC(const QString& email, const QString& nome) = 0;
    virtual void AddBCC(const QString& email, const QString& nome) = 0;
    virtual void AddReplyTo(const QString& email, const QString& nome) = 0;
    virtual void SetSubject(const QString& assunto) = 0;
    // True when the message body is HTML.
    virtual bool IsHTML() const = 0;
    virtual void SetBody(const QStringList& linhas) = 0;
    virtual void SetAltBody(const QString& texto) = 0;
    virtual void ClearAttachments() = 0;
    virtual void AddAttachment(const QString& arquivo, const QString& descricao, bool emLinha) = 0;
    // Sends the message; failures raise the mail component's own errors.
    virtual void Enviar() = 0;

private:
    friend class TDARoBoleto;
    std::vector<TDARoBoleto*> fComponentes;
};

// The folder the program runs from (the current folder when no application
// object exists).
QString PastaAplicacao();

// The text of the lines with every tag (a run from "<" to the next ">") removed.
QString RemoverTags(const QString& texto);

// The addresses of a recipient text: split at ";" when it holds one, else at
// ","; blanks and control characters before an item are skipped, an item may
// be quoted (keeping separators inside) and empty items are dropped.
QStringList SepararDestinatarios(const QString& sPara);

} // namespace orlavo
