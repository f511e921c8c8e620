// Print-engine and mail links of the slip component, the engine base class's
// file-name rules and the requests of the component and of single titles.
#include "slips/model/DARoBoletoImpressao.h"

#include "BoletoTeste.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoExcecao.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace orlavo {
namespace {

using namespace Qt::StringLiterals;

// What an engine saw when it was asked to render.
struct Pedido {
    bool comStream = false;
    TDARoBoletoFCFiltro filtro = fiNenhum;
    bool preview = true;
    bool setup = true;
    QString impressora;
    QString arquivo;
    int indice = -1;
};

// Engine double that renders nothing. It runs the base class first, then notes the settings in
// force and, if falhar is set, throws.
class MotorGravador : public TDARoBoletoFCClass {
public:
    using TDARoBoletoFCClass::GerarPDF;
    void Imprimir() override
    {
        // The base call comes first: its checks throw for an unlinked engine, so a refused request
        // leaves no entry in pedidos.
        TDARoBoletoFCClass::Imprimir();
        Gravar(false);
    }
    void Imprimir(QIODevice* AStream) override
    {
        TDARoBoletoFCClass::Imprimir(AStream);
        Gravar(true);
    }
    std::vector<Pedido> pedidos;
    bool falhar = false;

private:
    void Gravar(bool stream)
    {
        // The values follow the declaration order of Pedido. A snapshot is needed because
        // temporary settings are put back once the request ends.
        pedidos.push_back({stream, Filtro(), MostrarPreview(), MostrarSetup(), PrinterName(), NomeArquivo(),
                           IndiceImprimirIndividual()});
        // Throwing after the snapshot lets a test see whether settings are restored when rendering
        // breaks off.
        if (falhar)
            throw EDARoBoleto(u"falha do motor"_s);
    }
};

// Mail double that keeps what it is given in plain lists. Display names are dropped; html and
// falhar are inputs set by the test.
class MailGravador : public TDARoMail {
public:
    // Empties the message through the private operator= below, keeping html, falhar and the
    // enviados count, so a second message starts without recipients or attachments from the first.
    void Clear() override { *this = MailGravador::Vazio{falhar, html}; }
    void AddAddress(const QString& e, const QString&) override { para << e; }
    void AddCC(const QString& e, const QString&) override { cc << e; }
    void AddBCC(const QString& e, const QString&) override { bcc << e; }
    void AddReplyTo(const QString& e, const QString&) override { responder << e; }
    void SetSubject(const QString& a) override { assunto = a; }
    bool IsHTML() const override { return html; }
    void SetBody(const QStringList& l) override { corpo = l; }
    void SetAltBody(const QString& t) override { alternativo = t; }
    void ClearAttachments() override { anexos.clear(); }
    void AddAttachment(const QString& a, const QString& d, bool) override { anexos << a + u"|"_s + d; }
    void Enviar() override
    {
        ++enviados;
        if (falhar)
            throw Exception(u"SMTP indisponível"_s);
    }

    QStringList para, cc, bcc, responder, corpo, anexos;
    QString assunto, alternativo;
    bool html = false;
    bool falhar = false;
    int enviados = 0;

private:
    // Carries the two settings that survive Clear(); a type of its own keeps this operator= apart
    // from copy assignment.
    struct Vazio {
        bool falhar, html;
    };
    MailGravador& operator=(const Vazio& v)
    {
        para.clear(); cc.clear(); bcc.clear(); responder.clear(); corpo.clear(); anexos.clear();
        assunto.clear(); alternativo.clear();
        falhar = v.falhar;
        html = v.html;
        return *this;
    }
};

// A configured component with three titles; the third is "NF-123/4".
struct Cenario {
    // Declared first and so destroyed last: the engine and mail doubles go away before the
    // component they are linked to.
    teste::BoletoComBancoTeste b;
    MotorGravador motor;
    MailGravador mail;

    Cenario()
    {
        for (const QString& doc : {u"1"_s, u"2"_s, u"NF-123/4"_s})
            b.boleto.CriarTituloNaLista().SetNumeroDocumento(doc);
    }
    TDARoBoleto& boleto() { return b.boleto; }
    TDARoTitulo& titulo(int i) { return b.boleto.ListadeBoletos()[i]; }
};

// Returns the message of the Exception that f raises, or (nada) when it raises none, so a missing
// failure shows up as a text mismatch. Other exception types pass through.
QString MensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return u"(nada)"_s;
}

const QString kSemMotor = u"Nenhum componente \"DARoBoletoFC\" associado"_s;

TEST(Impressao, SemMotorTodoPedidoFalhaAntesDosDadosObrigatorios)
{
    TDARoBoleto b; // no bank and no assignor: the mandatory checks would fail
    TDARoTitulo& t = b.CriarTituloNaLista();
    QBuffer buf;
    // The literal 0 selects the index overload, as int is an exact match, while &buf selects the
    // stream.
    const std::function<void()> pedidos[] = {
        [&] { b.Imprimir(); },          [&] { b.Imprimir(0); },
        [&] { b.Imprimir(&buf); },      [&] { b.Imprimir(0, &buf); },
        [&] { b.GerarPDF(); },          [&] { b.GerarPDF(0); },
        [&] { b.GerarPDF(&buf); },      [&] { b.GerarPDF(0, &buf); },
        [&] { b.GerarHTML(); },         [&] { b.GerarJPG(); },
        [&] { t.Imprimir(); },          [&] { t.Imprimir(&buf); },
        [&] { t.GerarPDF(); },          [&] { t.GerarPDF(&buf); },
        [&] { t.EnviarEmail(u"a@b.c"_s, u"x"_s); },
    };
    for (const auto& p : pedidos)
        EXPECT_EQ(MensagemDe(p), kSemMotor);
    // With both links absent, the component names the missing mail part, while the title above
    // names the missing engine.
    EXPECT_EQ(MensagemDe([&] { b.EnviarEmail(u"a@b.c"_s, u"x"_s); }), u"Componente DARoMail não associado"_s);
}

TEST(Impressao, MensagensDeFalha)
{
    Cenario c;
    // Stays unlinked for the first three checks, where the base class itself refuses, and is
    // linked to the empty component afterwards.
    MotorGravador solto;
    QBuffer buf;
    EXPECT_EQ(MensagemDe([&] { solto.Imprimir(); }), u"Componente não está associado a DARoBoleto"_s);
    EXPECT_EQ(MensagemDe([&] { solto.GerarPDF(); }), u"Componente não está associado a DARoBoleto"_s);
    EXPECT_EQ(MensagemDe([&] { solto.GerarPDF(&buf); }), u"Componente não está associado a DARoBoleto"_s);

    teste::BoletoComBancoTeste vazio;
    vazio.boleto.SetDARoBoletoFC(&solto);
    EXPECT_EQ(MensagemDe([&] { vazio.boleto.Imprimir(); }), u"Lista de Boletos está vazia"_s);
    EXPECT_EQ(MensagemDe([&] { vazio.boleto.GerarPDF(); }), u"Lista de Boletos está vazia"_s);
    // The list is empty here too, so the null stream is detected before the empty list is
    // reported.
    EXPECT_EQ(MensagemDe([&] { vazio.boleto.Imprimir(nullptr); }), u"Stream não pode ser nulo"_s);

    c.boleto().SetDARoBoletoFC(&c.motor);
    EXPECT_EQ(MensagemDe([&] { c.titulo(0).EnviarEmail(u"a@b.c"_s, u"x"_s); }),
              u"Nenhum componente \"DARoMail\" associado"_s);

    // The assignor data is filled in and a title exists, which leaves the undefined bank as the
    // cause of the failure.
    TDARoBoleto semBanco;
    semBanco.Cedente().SetNome(u"Tovaldine"_s);
    semBanco.Cedente().SetAgencia(u"1"_s);
    semBanco.Cedente().SetConta(u"2"_s);
    semBanco.Cedente().SetAgenciaDigito(u"3"_s);
    semBanco.Cedente().SetContaDigito(u"4"_s);
    semBanco.CriarTituloNaLista();
    MotorGravador m;
    semBanco.SetDARoBoletoFC(&m);
    EXPECT_EQ(MensagemDe([&] { semBanco.Imprimir(); }), u"Banco não definido, impossivel listar boleto"_s);
}

TEST(Impressao, PdfIndividualComNomeProprio)
{
    Cenario c;
    c.boleto().SetDARoBoletoFC(&c.motor);
    // These settings differ from what a PDF request uses, so both the temporary change and the way
    // back are visible.
    c.motor.SetNomeArquivo(u"C:\\out\\slips.pdf"_s);
    c.motor.SetFiltro(fiJPG);
    c.motor.SetPrinterName(u"Laser"_s);

    // The document number NF-123/4 keeps its digits 1234, which are added before the extension:
    // slips.pdf becomes slips_1234.pdf.
    EXPECT_EQ(c.boleto().GerarPDF(2), u"C:\\out\\slips_1234.pdf"_s);
    ASSERT_EQ(c.motor.pedidos.size(), 1u);
    const Pedido& p = c.motor.pedidos[0];
    EXPECT_EQ(p.arquivo, u"C:\\out\\slips_1234.pdf"_s);
    EXPECT_EQ(p.filtro, fiPDF);
    EXPECT_FALSE(p.preview);
    EXPECT_FALSE(p.setup);
    EXPECT_EQ(p.impressora, QString());
    EXPECT_EQ(p.indice, 2);
    // Everything is put back.
    EXPECT_EQ(c.motor.NomeArquivo(), u"C:\\out\\slips.pdf"_s);
    EXPECT_EQ(c.motor.Filtro(), fiJPG);
    EXPECT_TRUE(c.motor.MostrarPreview());
    EXPECT_EQ(c.motor.PrinterName(), u"Laser"_s);
    EXPECT_EQ(c.motor.IndiceImprimirIndividual(), -1);

    // The title works out its own index in the list and reaches the same name.
    EXPECT_EQ(c.titulo(2).GerarPDF(), u"C:\\out\\slips_1234.pdf"_s);
}

TEST(Impressao, PdfDeTodosTrocaAExtensaoEGuardaONome)
{
    Cenario c;
    c.boleto().SetDARoBoletoFC(&c.motor);
    // A bare name is placed in the application folder, and the extension becomes .pdf. For all
    // titles the new name stays in the engine, unlike the individual name, which is undone.
    c.motor.SetNomeArquivo(u"rel.txt"_s);
    const QString esperado = PastaAplicacao() + u"/rel.pdf"_s;
    EXPECT_EQ(c.boleto().GerarPDF(), esperado);
    EXPECT_EQ(c.motor.NomeArquivo(), esperado);

    // With individual names switched off, a single title goes to the shared file name while the
    // index still selects it.
    c.motor.SetCalcularNomeArquivoPDFIndividual(false);
    EXPECT_EQ(c.boleto().GerarPDF(1), esperado);
    EXPECT_EQ(c.motor.pedidos.back().indice, 1);
}

TEST(Impressao, HtmlEJpgMudamAExtensao)
{
    Cenario c;
    c.boleto().SetDARoBoletoFC(&c.motor);
    // Just the last extension is replaced, so lote.v1.pdf becomes lote.v1.html. The name change
    // persists, but the filter returns to fiNenhum.
    c.motor.SetNomeArquivo(u"/tmp/saida/lote.v1.pdf"_s);
    c.boleto().GerarHTML();
    EXPECT_EQ(c.motor.pedidos.back().filtro, fiHTML);
    EXPECT_EQ(c.motor.NomeArquivo(), u"/tmp/saida/lote.v1.html"_s);
    c.boleto().GerarJPG();
    EXPECT_EQ(c.motor.pedidos.back().filtro, fiJPG);
    EXPECT_EQ(c.motor.NomeArquivo(), u"/tmp/saida/lote.v1.jpg"_s);
    EXPECT_EQ(c.motor.Filtro(), fiNenhum);
}

TEST(Impressao, ConfiguracoesVoltamQuandoOMotorFalha)
{
    Cenario c;
    c.boleto().SetDARoBoletoFC(&c.motor);
    c.motor.SetNomeArquivo(u"/tmp/a.pdf"_s);
    // The engine breaks off while the temporary settings are in force; its message must arrive
    // unchanged and the settings must go back.
    c.motor.falhar = true;
    EXPECT_EQ(MensagemDe([&] { c.boleto().GerarPDF(2); }), u"falha do motor"_s);
    EXPECT_EQ(MensagemDe([&] { c.boleto().Imprimir(1); }), u"falha do motor"_s);
    EXPECT_EQ(c.motor.NomeArquivo(), u"/tmp/a.pdf"_s);
    EXPECT_EQ(c.motor.Filtro(), fiNenhum);
    EXPECT_TRUE(c.motor.MostrarSetup());
    EXPECT_EQ(c.motor.IndiceImprimirIndividual(), -1);
}

TEST(Impressao, ImprimirPorIndiceEStream)
{
    Cenario c;
    c.boleto().SetDARoBoletoFC(&c.motor);
    QBuffer buf;
    c.boleto().Imprimir(1, &buf);
    c.titulo(2).Imprimir();
    c.boleto().GerarPDF(0, &buf);
    ASSERT_EQ(c.motor.pedidos.size(), 3u);
    EXPECT_TRUE(c.motor.pedidos[0].comStream);
    EXPECT_EQ(c.motor.pedidos[0].indice, 1);
    EXPECT_EQ(c.motor.pedidos[1].indice, 2);
    EXPECT_EQ(c.motor.pedidos[2].filtro, fiPDF);
    EXPECT_EQ(c.motor.pedidos[2].indice, 0);
    EXPECT_EQ(c.motor.IndiceImprimirIndividual(), -1);
}

TEST(Impressao, ConfiguracoesDoMotor)
{
    MotorGravador m;
    m.SetNumCopias(-3);
    EXPECT_EQ(m.NumCopias(), 0);
    EXPECT_EQ(m.NomeArquivo(), PastaAplicacao() + u"/boleto"_s);
    // Outer blanks are trimmed, and a path ending in a slash is taken as a folder, to which the
    // default name boleto is added.
    m.SetNomeArquivo(u"  /tmp/x/  "_s);
    EXPECT_EQ(m.NomeArquivo(), u"/tmp/x/boleto"_s);
    EXPECT_EQ(m.DirLogo(), PastaAplicacao() + u"/Logos"_s);
    m.SetDirLogo(u" /opt/logos/ "_s);
    EXPECT_EQ(m.DirLogo(), u"/opt/logos"_s);
    EXPECT_EQ(m.ArquivoLogo(), QString()); // no component linked
}

TEST(Impressao, ArquivoLogoPreferePng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TDARoBoleto b;
    b.Banco().SetTipoCobranca(cobBancoDoBrasil);
    MotorGravador m;
    m.SetDARoBoleto(&b);
    m.SetDirLogo(dir.path() + u"/"_s);
    // No file exists yet, so the .bmp path is a fallback and does not promise a readable file.
    EXPECT_EQ(m.ArquivoLogo(), dir.path() + u"/001.bmp"_s);
    QFile png(dir.path() + u"/001.png"_s);
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write("PNG");
    png.close();
    EXPECT_EQ(m.ArquivoLogo(), dir.path() + u"/001.png"_s);
    QByteArray logo;
    m.CarregaLogo(logo, 1);
    EXPECT_EQ(logo, QByteArray("PNG"));
    // The handler receives the bank number and fills the bytes itself; the folder has no file for
    // 237.
    m.OnObterLogo = [](QByteArray& p, int banco) { p = QByteArray::number(banco); };
    m.CarregaLogo(logo, 237);
    EXPECT_EQ(logo, QByteArray("237"));

    TDARoTitulo& t = b.CriarTituloNaLista();
    // The old content shows that a missing file leaves the caller's buffer untouched instead of
    // clearing it.
    QByteArray emp = "antes";
    t.SetArquivoLogoEmp(dir.path() + u"/nao-existe.png"_s);
    t.CarregaLogoEmp(emp);
    EXPECT_EQ(emp, QByteArray("antes"));
    t.SetArquivoLogoEmp(png.fileName());
    t.CarregaLogoEmp(emp);
    EXPECT_EQ(emp, QByteArray("PNG"));
}

TEST(Impressao, LigacoesNosDoisSentidos)
{
    // Held by pointer so that either side can be destroyed mid-test; the survivor must then report
    // a null link.
    auto b1 = std::make_unique<TDARoBoleto>();
    TDARoBoleto b2;
    auto motor = std::make_unique<MotorGravador>();
    motor->SetDARoBoleto(b1.get());
    EXPECT_EQ(b1->DARoBoletoFC(), motor.get());
    b2.SetDARoBoletoFC(motor.get()); // the engine moves to b2
    EXPECT_EQ(b1->DARoBoletoFC(), nullptr);
    EXPECT_EQ(motor->DARoBoleto(), &b2);
    motor.reset();
    EXPECT_EQ(b2.DARoBoletoFC(), nullptr);

    MotorGravador m2;
    m2.SetDARoBoleto(b1.get());
    b1.reset();
    EXPECT_EQ(m2.DARoBoleto(), nullptr);

    auto mail = std::make_unique<MailGravador>();
    TDARoBoleto b3;
    // One mail part may serve several components, whereas an engine belongs to one at a time, so
    // its end has to clear both links.
    b2.SetMAIL(mail.get());
    b3.SetMAIL(mail.get());
    mail.reset();
    EXPECT_EQ(b2.MAIL(), nullptr);
    EXPECT_EQ(b3.MAIL(), nullptr);

    MailGravador m3;
    {
        TDARoBoleto curto;
        curto.SetMAIL(&m3);
    } // m3 outlives the component without a dangling link
}

TEST(Impressao, Destinatarios)
{
    // Semicolon and comma both separate addresses, except a comma inside quotes; the quotes are
    // removed, blanks trimmed, and a final separator adds no empty entry.
    const std::pair<QString, QStringList> casos[] = {
        {u"a@x.com;b@y.com"_s, {u"a@x.com"_s, u"b@y.com"_s}},
        {u"a@x.com, b@y.com"_s, {u"a@x.com"_s, u"b@y.com"_s}},
        {u"\"Silva, Ana <a@x.com>\",b@y.com"_s, {u"Silva, Ana <a@x.com>"_s, u"b@y.com"_s}},
        {u"a@x.com; \t b@y.com;"_s, {u"a@x.com"_s, u"b@y.com"_s}},
        {QString(), {}},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(SepararDestinatarios(texto), esperado) << texto.toStdString();
}

TEST(Impressao, EnviarEmailDoComponente)
{
    Cenario c;
    c.boleto().SetDARoBoletoFC(&c.motor);
    c.boleto().SetMAIL(&c.mail);
    c.motor.SetNomeArquivo(u"/tmp/out/slips.pdf"_s);
    // With an HTML body, a plain text version is derived: tags are removed and each line ends in
    // CRLF.
    c.mail.html = true;
    const QStringList msg{u"<p>Olá <b>cliente</b></p>"_s, u"segue"_s};
    const QStringList cc{u"cc@x.com"_s}, anexos{u"/tmp/nota.xml"_s}, bcc{u"bcc@x.com"_s},
        resp{u"r@x.com"_s};
    // true asks for a PDF attachment. The last four lists are copies, attachments, reply-to and
    // blind copies, so swapping two would compile unnoticed.
    c.boleto().EnviarEmail(u"a@x.com;b@y.com"_s, u"Boletos"_s, &msg, true, &cc, &anexos, &resp, &bcc);
    EXPECT_EQ(c.mail.para, (QStringList{u"a@x.com"_s, u"b@y.com"_s}));
    EXPECT_EQ(c.mail.assunto, u"Boletos"_s);
    EXPECT_EQ(c.mail.corpo, msg);
    EXPECT_EQ(c.mail.alternativo, u"Olá cliente\r\nsegue\r\n"_s);
    EXPECT_EQ(c.mail.anexos, (QStringList{u"/tmp/out/slips.pdf|slips.pdf"_s, u"/tmp/nota.xml|nota.xml"_s}));
    EXPECT_EQ(c.mail.cc, cc);
    EXPECT_EQ(c.mail.bcc, bcc);
    EXPECT_EQ(c.mail.responder, resp);
    EXPECT_EQ(c.mail.enviados, 1);
    EXPECT_EQ(c.motor.pedidos.back().filtro, fiPDF);

    // Reuses the same mail part: without a message list the body is empty, and the earlier
    // attachments must be gone.
    c.boleto().EnviarEmail(u"a@x.com"_s, u"HTML"_s, nullptr, false);
    EXPECT_EQ(c.motor.pedidos.back().filtro, fiHTML);
    EXPECT_EQ(c.mail.anexos, QStringList{u"/tmp/out/slips.html|slips.html"_s});
    EXPECT_TRUE(c.mail.corpo.isEmpty());
}

TEST(Impressao, EnviarEmailDeUmTitulo)
{
    Cenario c;
    c.boleto().SetDARoBoletoFC(&c.motor);
    c.boleto().SetMAIL(&c.mail);
    c.motor.SetNomeArquivo(u"/tmp/out/slips.pdf"_s);
    c.titulo(2).EnviarEmail(u"a@x.com"_s, u"Seu boleto"_s);
    EXPECT_EQ(c.motor.pedidos.back().arquivo, u"/tmp/out/slips_1234.pdf"_s);
    EXPECT_EQ(c.mail.anexos, QStringList{u"/tmp/out/slips_1234.pdf|slips_1234.pdf"_s});
    EXPECT_EQ(c.motor.IndiceImprimirIndividual(), -1);

    // Here sending fails rather than rendering; the error must reach the caller, with the index
    // and file name back in place afterwards.
    c.mail.falhar = true;
    EXPECT_EQ(MensagemDe([&] { c.titulo(1).EnviarEmail(u"a@x.com"_s, u"x"_s); }), u"SMTP indisponível"_s);
    EXPECT_EQ(c.motor.IndiceImprimirIndividual(), -1);
    EXPECT_EQ(c.motor.NomeArquivo(), u"/tmp/out/slips.pdf"_s);
}

} // namespace
} // namespace orlavo
