/*
 * Turns print, PDF, HTML, JPG and mail requests into a call of the linked engine's Imprimir under
 * temporary settings. A title looks up its index in the component's list and hands it to the
 * component, which checks its own data and passes the request to the engine. Engine and component
 * point at each other, so their two setters must keep both pointers in step. Requests share the
 * engine's NomeArquivo and IndiceImprimirIndividual: guards put the index back, while the file
 * name is left changed in some paths because the mail code reads it afterwards.
 */
#include "slips/model/DARoBoletoImpressao.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoTitulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace orlavo {

using namespace Qt::StringLiterals;

namespace {

const QString kSemMotor = u"Nenhum componente \"DARoBoletoFC\" associado"_s;
const QString kSemComponente = u"Componente não está associado a DARoBoleto"_s;
const QString kListaVazia = u"Lista de Boletos está vazia"_s;
const QString kSemNomeArquivo = u"NomeArquivo não especificado"_s;

// Both slashes count on every platform, so a path written in Windows form is split the same way
// elsewhere.
bool EhSeparador(QChar c) { return c == u'/' || c == u'\\'; }

// Position just after the last folder separator (0 when there is none).
qsizetype InicioNome(const QString& caminho)
{
    // Here i is one past the character tested, so it is already the start of the name: "a/b.pdf"
    // stops at the slash with i = 2.
    for (qsizetype i = caminho.size(); i > 0; --i)
        if (EhSeparador(caminho.at(i - 1)))
            return i;
    return 0;
}

QString ComSeparadorFinal(const QString& pasta)
{
    // An empty folder also gets the separator and becomes "/", the root, so callers put a real
    // folder in first.
    return (!pasta.isEmpty() && EhSeparador(pasta.back())) ? pasta : pasta + u'/';
}

// The path with its extension (from the last "." of the file name) replaced.
QString TrocarExtensao(const QString& caminho, const QString& extensao)
{
    const qsizetype ponto = caminho.lastIndexOf(u'.');
    // A dot counts as an extension mark just when it lies in the file name. "/a.b/slip" has its
    // last dot in the folder, so the extension is appended at the end; "/a.b/slip.txt" is cut
    // before ".txt".
    const qsizetype base = ponto >= InicioNome(caminho) && ponto >= 0 ? ponto : caminho.size();
    return caminho.left(base) + extensao;
}

// Restores a value when the scope ends, however it ends.
template <class Obj, class T> class Restaurar {
public:
    using Setter = void (Obj::*)(const T&);
    // The current value is copied here, so the guard must be built before the setting is changed;
    // the object must outlive the guard.
    Restaurar(Obj& o, const T& atual, Setter s) : obj_(o), valor_(atual), setter_(s) {}
    ~Restaurar() { (obj_.*setter_)(valor_); }
    Restaurar(const Restaurar&) = delete;
    Restaurar& operator=(const Restaurar&) = delete;

private:
    Obj& obj_;
    T valor_;
    Setter setter_;
};

using RestaurarIndice = Restaurar<TDARoBoletoFCClass, int>;
using RestaurarFlag = Restaurar<TDARoBoletoFCClass, bool>;
using RestaurarTexto = Restaurar<TDARoBoletoFCClass, QString>;
using RestaurarFiltro = Restaurar<TDARoBoletoFCClass, TDARoBoletoFCFiltro>;

int IndiceDoTitulo(const TDARoTitulo& titulo)
{
    // Titles are matched by address, not by content, so two titles with equal data still get their
    // own index. A title that is not in its component's list raises instead of returning -1, which
    // the engine would take as "all titles".
    const TListadeBoletos& lista = titulo.DARoBoleto().ListadeBoletos();
    for (int i = 0; i < lista.Count(); ++i)
        if (&lista.GetObject(i) == &titulo)
            return i;
    throw EDARoBoleto(u"Nenhum Título encontrado na Lista de Boletos"_s);
}

// The title's checks before any request: the engine, then a non-empty list.
int ChecarTitulo(const TDARoTitulo& titulo)
{
    if (!titulo.DARoBoleto().DARoBoletoFC())
        throw EDARoBoleto(kSemMotor);
    if (titulo.DARoBoleto().ListadeBoletos().IsEmpty())
        throw EDARoBoleto(u"Nenhum Título encontrado na Lista de Boletos"_s);
    return IndiceDoTitulo(titulo);
}

// With no separator InicioNome is 0 and the whole text comes back; "/tmp/slip.pdf" gives
// "slip.pdf".
QString NomeSemPasta(const QString& caminho) { return caminho.mid(InicioNome(caminho)); }

} // namespace

QString PastaAplicacao()
{
    // Qt can tell the application folder just after an application object exists, hence the test
    // before the call.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString RemoverTags(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    qsizetype i = 0;
    // One pass copies the characters outside tags: "a<b>c" becomes "ac". Entities are left as they
    // are, since angle brackets are the sole marks looked at.
    while (i < texto.size()) {
        if (texto.at(i) == u'<') {
            const qsizetype fim = texto.indexOf(u'>', i + 1);
            if (fim < 0) {
                // An unclosed "<" is text, not a tag.
                r += texto.mid(i);
                break;
            }
            i = fim + 1;
            continue;
        }
        r += texto.at(i++);
    }
    return r;
}

QStringList SepararDestinatarios(const QString& sPara)
{
    // One separator is chosen for the whole text, so with a ";" present a comma is ordinary text:
    // "a;b,c" gives "a" and "b,c".
    const QChar sep = sPara.contains(u';') ? u';' : u',';
    QStringList itens;
    qsizetype i = 0;
    const qsizetype n = sPara.size();
    while (i < n) {
        while (i < n && sPara.at(i).unicode() <= u' ')
            ++i;
        QString item;
        while (i < n && sPara.at(i) != sep) {
            if (sPara.at(i) == u'"') {
                // The quotes are dropped and the text between them is copied whole, so "x;y" in
                // quotes stays one item. Without a closing quote the rest of the text belongs to
                // the item.
                const qsizetype fim = sPara.indexOf(u'"', i + 1);
                const qsizetype ate = fim < 0 ? n : fim;
                item += sPara.mid(i + 1, ate - i - 1);
                i = fim < 0 ? n : fim + 1;
            } else {
                item += sPara.at(i++);
            }
        }
        // Two separators in a row, or one at the end, leave an empty item, which is not added.
        if (!item.isEmpty())
            itens << item;
        ++i; // the separator
    }
    return itens;
}

// ---- Print engine base ----------------------------------------------------

TDARoBoletoFCClass::~TDARoBoletoFCClass() { SetDARoBoleto(nullptr); }

void TDARoBoletoFCClass::SetDARoBoleto(TDARoBoleto* ABoleto)
{
    // Linking the same component again changes nothing, and the destructor can call this with null
    // on an engine that was never linked.
    if (ABoleto == fDARoBoleto)
        return;
    // This side is cleared before the old component is told, so its setter finds no back pointer
    // to undo here.
    TDARoBoleto* anterior = std::exchange(fDARoBoleto, nullptr);
    if (anterior && anterior->DARoBoletoFC() == this)
        anterior->SetDARoBoletoFC(nullptr);
    // fDARoBoleto is not written in this method: the component's setter fills it, and also drops
    // whatever engine that component had before.
    if (ABoleto)
        ABoleto->SetDARoBoletoFC(this); // links this side back
}

QString TDARoBoletoFCClass::DirLogo() const
{
    // The default is stored on first read from a const method, which is why the field is mutable;
    // a later change of the application's folder does not alter it.
    if (fDirLogo.isEmpty())
        fDirLogo = ComSeparadorFinal(PastaAplicacao()) + u"Logos"_s;
    return fDirLogo;
}

void TDARoBoletoFCClass::SetDirLogo(const QString& valor)
{
    QString d = valor.trimmed();
    // A text made of separators alone, such as "/", ends up empty, and the next DirLogo then
    // returns the default folder.
    while (!d.isEmpty() && EhSeparador(d.back()))
        d.chop(1);
    fDirLogo = d;
}

QString TDARoBoletoFCClass::ArquivoLogo() const
{
    if (!fDARoBoleto)
        return {};
    // The number is padded to three digits, so bank 1 looks for "001.png" first. The ".bmp" name
    // is returned without a test, so a caller still has to check that it exists.
    const QString base = ComSeparadorFinal(DirLogo()) + IntToStrZero(fDARoBoleto->Banco().Numero(), 3);
    const QString png = base + u".png"_s;
    return QFileInfo::exists(png) ? png : base + u".bmp"_s;
}

QString TDARoBoletoFCClass::NomeArquivo() const
{
    // The result is cached because the getter is called repeatedly during one request. "out/"
    // gives "out/boleto", "x.pdf" gives the application's folder plus "x.pdf", and an empty text
    // gives that folder plus "boleto".
    if (fCaminhoCalculado.isEmpty()) {
        const qsizetype inicio = InicioNome(fNomeArquivo);
        QString pasta = fNomeArquivo.left(inicio);
        QString nome = fNomeArquivo.mid(inicio);
        if (pasta.isEmpty())
            pasta = PastaAplicacao();
        if (nome.isEmpty())
            nome = u"boleto"_s;
        fCaminhoCalculado = (ComSeparadorFinal(pasta) + nome).trimmed();
    }
    return fCaminhoCalculado;
}

void TDARoBoletoFCClass::SetNomeArquivo(const QString& valor)
{
    fNomeArquivo = valor.trimmed();
    // Without this the getter would keep returning the path of the previous name.
    fCaminhoCalculado.clear();
}

QString TDARoBoletoFCClass::NomeArquivoPDFIndividual(const QString& N, int AIndex) const
{
    if (!fDARoBoleto)
        throw EDARoBoleto(kSemComponente);
    const TListadeBoletos& lista = fDARoBoleto->ListadeBoletos();
    // Here -1 is refused, although the engine's index setting uses it for all titles.
    if (AIndex < 0 || AIndex >= lista.Count())
        throw EDARoBoleto(u"Índice %1 fora da Lista de Boletos"_s.arg(AIndex));
    // Document "12/3-A" leaves "123", so "/tmp/slip.pdf" becomes "/tmp/slip_123.pdf". Dropping the
    // other characters also keeps a slash in the document number from being taken as a folder.
    const QString d = OnlyNumber(lista.GetObject(AIndex).NumeroDocumento());
    if (N.isEmpty())
        return ComSeparadorFinal(PastaAplicacao()) + d + u".pdf"_s;
    return TrocarExtensao(N, QString()) + u"_"_s + d + u".pdf"_s;
}

void TDARoBoletoFCClass::CarregaLogo(QByteArray& PictureLogo, int NumeroBanco) const
{
    // A callback replaces the file completely: there is no fall back to the file when it supplies
    // nothing. In the file path NumeroBanco is unused, since ArquivoLogo takes the linked bank's
    // number, and PictureLogo stays untouched when the file is absent or can't be opened.
    if (OnObterLogo) {
        OnObterLogo(PictureLogo, NumeroBanco);
        return;
    }
    QFile arquivo(ArquivoLogo());
    if (!arquivo.fileName().isEmpty() && arquivo.exists() && arquivo.open(QIODevice::ReadOnly))
        PictureLogo = arquivo.readAll();
}

void TDARoBoletoFCClass::ChecarComponenteComTitulos() const
{
    if (!fDARoBoleto)
        throw EDARoBoleto(kSemComponente);
    if (fDARoBoleto->ListadeBoletos().IsEmpty())
        throw EDARoBoleto(kListaVazia);
}

void TDARoBoletoFCClass::Imprimir() { ChecarComponenteComTitulos(); }

void TDARoBoletoFCClass::Imprimir(QIODevice* AStream)
{
    // The checks are written out instead of using ChecarComponenteComTitulos because the null
    // stream is reported between the missing component and the empty list.
    if (!fDARoBoleto)
        throw EDARoBoleto(kSemComponente);
    if (!AStream)
        throw EDARoBoleto(u"Stream não pode ser nulo"_s);
    if (fDARoBoleto->ListadeBoletos().IsEmpty())
        throw EDARoBoleto(kListaVazia);
}

QString TDARoBoletoFCClass::GerarPDF()
{
    if (NomeArquivo().isEmpty())
        throw EDARoBoleto(kSemNomeArquivo);
    if (!fDARoBoleto)
        throw EDARoBoleto(kSemComponente);
    // Kept as the base for the individual name and as the value to put back afterwards.
    const QString n = NomeArquivo();
    bool individual = false;
    QString resultado;
    {
        // The four guards are built before the first setter runs, so they hold the user's values,
        // and they restore them when the block ends, by return or by exception.
        RestaurarFiltro filtro(*this, Filtro(), &TDARoBoletoFCClass::SetFiltro);
        RestaurarFlag preview(*this, MostrarPreview(), &TDARoBoletoFCClass::SetMostrarPreview);
        RestaurarFlag setup(*this, MostrarSetup(), &TDARoBoletoFCClass::SetMostrarSetup);
        RestaurarTexto impressora(*this, PrinterName(), &TDARoBoletoFCClass::SetPrinterName);
        SetFiltro(fiPDF);
        SetMostrarPreview(false);
        SetMostrarSetup(false);
        SetPrinterName(QString());
        // With index 2 and a document whose digits are "123", "slip.pdf" is written as
        // "slip_123.pdf"; with index -1, or with the option off, the output goes to "slip.pdf".
        individual = IndiceImprimirIndividual() >= 0 && CalcularNomeArquivoPDFIndividual();
        try {
            if (fDARoBoleto->ListadeBoletos().IsEmpty())
                throw EDARoBoleto(kListaVazia);
            SetNomeArquivo(individual ? NomeArquivoPDFIndividual(n, IndiceImprimirIndividual())
                                      : TrocarExtensao(n, u".pdf"_s));
            Imprimir();
        } catch (...) {
            // No guard covers the file name, so the individual one is undone by hand. For a
            // request of all titles the ".pdf" name stays set, on success as well as on error.
            if (individual)
                SetNomeArquivo(n);
            throw;
        }
    }
    // Read before the name is put back below, so the caller gets the path actually used.
    resultado = NomeArquivo();
    if (individual)
        SetNomeArquivo(n);
    return resultado;
}

QString TDARoBoletoFCClass::GerarPDF(int AIndex)
{
    // The guard restores the index that was set before, also when the output fails. An AIndex of
    // -1 produces all titles.
    RestaurarIndice indice(*this, IndiceImprimirIndividual(), &TDARoBoletoFCClass::SetIndiceImprimirIndividual);
    SetIndiceImprimirIndividual(AIndex);
    return GerarPDF();
}

void TDARoBoletoFCClass::GerarPDF(QIODevice* AStream)
{
    if (!fDARoBoleto)
        throw EDARoBoleto(kSemComponente);
    // No file name or printer is touched here, because the output goes to the caller's stream.
    RestaurarFiltro filtro(*this, Filtro(), &TDARoBoletoFCClass::SetFiltro);
    RestaurarFlag preview(*this, MostrarPreview(), &TDARoBoletoFCClass::SetMostrarPreview);
    RestaurarFlag setup(*this, MostrarSetup(), &TDARoBoletoFCClass::SetMostrarSetup);
    SetFiltro(fiPDF);
    SetMostrarPreview(false);
    SetMostrarSetup(false);
    Imprimir(AStream);
}

void TDARoBoletoFCClass::GerarPDF(int AIndex, QIODevice* AStream)
{
    RestaurarIndice indice(*this, IndiceImprimirIndividual(), &TDARoBoletoFCClass::SetIndiceImprimirIndividual);
    SetIndiceImprimirIndividual(AIndex);
    GerarPDF(AStream);
}

void TDARoBoletoFCClass::GerarArquivo(const QString& extensao, TDARoBoletoFCFiltro filtro)
{
    if (NomeArquivo().isEmpty())
        throw EDARoBoleto(kSemNomeArquivo);
    // The new extension stays in NomeArquivo after the call; EnviarEmail depends on that to find
    // the HTML file it attaches.
    SetNomeArquivo(TrocarExtensao(NomeArquivo(), extensao));
    RestaurarFiltro f(*this, Filtro(), &TDARoBoletoFCClass::SetFiltro);
    RestaurarFlag preview(*this, MostrarPreview(), &TDARoBoletoFCClass::SetMostrarPreview);
    RestaurarFlag setup(*this, MostrarSetup(), &TDARoBoletoFCClass::SetMostrarSetup);
    RestaurarTexto impressora(*this, PrinterName(), &TDARoBoletoFCClass::SetPrinterName);
    SetFiltro(filtro);
    SetMostrarPreview(false);
    SetMostrarSetup(false);
    SetPrinterName(QString());
    Imprimir();
}

void TDARoBoletoFCClass::GerarHTML() { GerarArquivo(u".html"_s, fiHTML); }
void TDARoBoletoFCClass::GerarJPG() { GerarArquivo(u".jpg"_s, fiJPG); }

// ---- Mail component -------------------------------------------------------

TDARoMail::~TDARoMail()
{
    // The list is emptied before the loop, since SetMAIL erases from that same list and would
    // otherwise change it while it is being walked.
    for (TDARoBoleto* b : std::exchange(fComponentes, {}))
        if (b->MAIL() == this)
            b->SetMAIL(nullptr);
}

// ---- Links of the slip component -------------------------------------------

void TDARoBoleto::SetDARoBoletoFC(TDARoBoletoFCClass* engine)
{
    if (engine == fDARoBoletoFC)
        return;
    // The new pointer is in place before the old engine is touched; that engine's back pointer is
    // cleared just if it still names this component.
    TDARoBoletoFCClass* anterior = std::exchange(fDARoBoletoFC, engine);
    if (anterior && anterior->fDARoBoleto == this)
        anterior->fDARoBoleto = nullptr;
    if (engine) {
        // The engine leaves its previous component first.
        if (engine->fDARoBoleto && engine->fDARoBoleto != this)
            engine->fDARoBoleto->fDARoBoletoFC = nullptr;
        // Written straight to the field, because the engine's own setter would call back into this
        // method.
        engine->fDARoBoleto = this;
    }
}

void TDARoBoleto::SetMAIL(TDARoMail* mail)
{
    if (mail == fMAIL)
        return;
    // Leaving the old list before joining the new one keeps the component from being listed by a
    // mail object it no longer uses, whose destructor would then reach it.
    if (fMAIL)
        std::erase(fMAIL->fComponentes, this);
    fMAIL = mail;
    if (mail)
        mail->fComponentes.push_back(this);
}

void TDARoBoleto::DesligarImpressaoEMail()
{
    // Going through the setters makes both partners drop their pointers to this component too; a
    // second call does nothing.
    SetDARoBoletoFC(nullptr);
    SetMAIL(nullptr);
}

TDARoBoletoFCClass& TDARoBoleto::MotorImpressao() const
{
    if (!fDARoBoletoFC)
        throw EDARoBoleto(kSemMotor);
    return *fDARoBoletoFC;
}

// ---- Requests of the slip component -----------------------------------------

namespace {

// The engine, after the component's checks; printing also needs a bank.
TDARoBoletoFCClass& PrepararImpressao(TDARoBoleto& b, TDARoBoletoFCClass* fc, bool exigeBanco)
{
    if (!fc)
        throw EDARoBoleto(kSemMotor);
    // The engine is tested first, then the mandatory data, then the bank. Printing passes
    // exigeBanco as true; the PDF, HTML and JPG requests pass false.
    b.ChecarDadosObrigatorios();
    if (exigeBanco && b.Banco().Numero() == 0)
        throw EDARoBoleto(u"Banco não definido, impossivel listar boleto"_s);
    return *fc;
}

} // namespace

void TDARoBoleto::Imprimir() { PrepararImpressao(*this, fDARoBoletoFC, true).Imprimir(); }

void TDARoBoleto::Imprimir(int AIndice)
{
    TDARoBoletoFCClass& fc = PrepararImpressao(*this, fDARoBoletoFC, true);
    // The index that was set before comes back at the end, which need not be -1.
    RestaurarIndice indice(fc, fc.IndiceImprimirIndividual(), &TDARoBoletoFCClass::SetIndiceImprimirIndividual);
    fc.SetIndiceImprimirIndividual(AIndice);
    fc.Imprimir();
}

void TDARoBoleto::Imprimir(QIODevice* AStream) { PrepararImpressao(*this, fDARoBoletoFC, true).Imprimir(AStream); }

void TDARoBoleto::Imprimir(int AIndice, QIODevice* AStream)
{
    TDARoBoletoFCClass& fc = PrepararImpressao(*this, fDARoBoletoFC, true);
    RestaurarIndice indice(fc, fc.IndiceImprimirIndividual(), &TDARoBoletoFCClass::SetIndiceImprimirIndividual);
    fc.SetIndiceImprimirIndividual(AIndice);
    fc.Imprimir(AStream);
}

QString TDARoBoleto::GerarPDF() { return PrepararImpressao(*this, fDARoBoletoFC, false).GerarPDF(); }
QString TDARoBoleto::GerarPDF(int AIndex) { return PrepararImpressao(*this, fDARoBoletoFC, false).GerarPDF(AIndex); }
void TDARoBoleto::GerarPDF(QIODevice* AStream) { PrepararImpressao(*this, fDARoBoletoFC, false).GerarPDF(AStream); }
void TDARoBoleto::GerarPDF(int AIndex, QIODevice* AStream)
{
    PrepararImpressao(*this, fDARoBoletoFC, false).GerarPDF(AIndex, AStream);
}
void TDARoBoleto::GerarHTML() { PrepararImpressao(*this, fDARoBoletoFC, false).GerarHTML(); }
void TDARoBoleto::GerarJPG() { PrepararImpressao(*this, fDARoBoletoFC, false).GerarJPG(); }

void TDARoBoleto::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                              bool EnviaPDF, const QStringList* sCC, const QStringList* Anexos,
                              const QStringList* AReplyTo, const QStringList* sBCC)
{
    if (!fMAIL)
        throw EDARoBoleto(u"Componente DARoMail não associado"_s);
    TDARoMail& mail = *fMAIL;
    // The message is filled from empty, the slip is generated and attached, and sending comes
    // last, so an error while generating means nothing is sent. Null lists are skipped.
    mail.Clear();
    for (const QString& para : SepararDestinatarios(sPara))
        mail.AddAddress(para, QString());
    mail.SetSubject(sAssunto);
    if (sMensagem) {
        // The lines become the body just for an HTML message; the alternative text is set in both
        // cases, with CRLF after each line and the tags removed.
        if (mail.IsHTML())
            mail.SetBody(*sMensagem);
        QString texto;
        for (const QString& linha : *sMensagem)
            texto += linha + u"\r\n"_s;
        mail.SetAltBody(RemoverTags(texto));
    }
    mail.ClearAttachments();
    QString anexo;
    if (EnviaPDF) {
        GerarPDF();
        // GerarPDF has already put the engine's name back, so the individual name is worked out
        // again with the same condition and arguments it used. The two places must change
        // together.
        const TDARoBoletoFCClass& fc = MotorImpressao();
        // A single title's PDF went to its own name.
        anexo = (fc.IndiceImprimirIndividual() >= 0 && fc.CalcularNomeArquivoPDFIndividual())
                    ? fc.NomeArquivoPDFIndividual(fc.NomeArquivo(), fc.IndiceImprimirIndividual())
                    : fc.NomeArquivo();
    } else {
        GerarHTML();
        // GerarHTML left its ".html" name in the engine, so that name is the file just written.
        anexo = MotorImpressao().NomeArquivo();
    }
    mail.AddAttachment(anexo, NomeSemPasta(anexo), true);
    if (sCC)
        for (const QString& e : *sCC)
            mail.AddCC(e, QString());
    if (Anexos)
        for (const QString& a : *Anexos)
            mail.AddAttachment(a, NomeSemPasta(a), true);
    if (sBCC)
        for (const QString& e : *sBCC)
            mail.AddBCC(e, QString());
    if (AReplyTo)
        for (const QString& e : *AReplyTo)
            mail.AddReplyTo(e, QString());
    mail.Enviar();
}

// ---- Requests of one title ----------------------------------------------------

void TDARoTitulo::Imprimir() { DARoBoleto().Imprimir(ChecarTitulo(*this)); }
// ChecarTitulo runs as the argument, so the engine and list checks come before the component's
// own.
void TDARoTitulo::Imprimir(QIODevice* AStream) { DARoBoleto().Imprimir(ChecarTitulo(*this), AStream); }
QString TDARoTitulo::GerarPDF() { return DARoBoleto().GerarPDF(ChecarTitulo(*this)); }
void TDARoTitulo::GerarPDF(QIODevice* AStream) { DARoBoleto().GerarPDF(ChecarTitulo(*this), AStream); }

void TDARoTitulo::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                              bool EnviaPDF, const QStringList* sCC, const QStringList* Anexos,
                              const QStringList* AReplyTo, const QStringList* sBCC)
{
    // The checks finish before the index is written below, so a missing engine or mail component
    // leaves the engine's settings as they were.
    const int indice = ChecarTitulo(*this);
    TDARoBoleto& b = DARoBoleto();
    if (!b.MAIL())
        throw EDARoBoleto(u"Nenhum componente \"DARoMail\" associado"_s);
    TDARoBoletoFCClass& fc = *b.DARoBoletoFC();
    fc.SetIndiceImprimirIndividual(indice);
    // Afterwards the index becomes -1 whatever it was before, unlike the print and PDF requests,
    // which restore the old value. The struct keeps the component and asks it for the engine again
    // at the end.
    struct Voltar {
        TDARoBoleto& b;
        ~Voltar()
        {
            // The engine may have been unlinked meanwhile.
            if (b.DARoBoletoFC())
                b.DARoBoletoFC()->SetIndiceImprimirIndividual(-1);
        }
    } voltar{b};
    b.EnviarEmail(sPara, sAssunto, sMensagem, EnviaPDF, sCC, Anexos, AReplyTo, sBCC);
}

void TDARoTitulo::CarregaLogoEmp(QByteArray& PictureLogo) const
{
    QFile arquivo(ArquivoLogoEmp());
    // With no name, a missing file or a failed open, PictureLogo keeps what the caller passed in.
    if (!ArquivoLogoEmp().isEmpty() && arquivo.exists() && arquivo.open(QIODevice::ReadOnly))
        PictureLogo = arquivo.readAll();
}

} // namespace orlavo
