// The WhatsApp-orders screen: a customer's received messages by day, voice
// messages with their transcription, and transcribing a selected one.
#include "collection/CadClientesImpContatoWhatsApp.h"
#include "collection/PedidosWhatsApp.h"
#include "db/Query.h"
#include "shell/ImpressaoQString.h"
#include "shell/ModuloDados.h"
#include "support/DbFixture.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::cobranca;
using namespace orlavo::test;

namespace {

// Fixture with the main database and seven messages, of which 2 to 5 are the ones that can be
// listed for the test customer within two days. Dates are counted from the real current day
// because the form is given no date of its own. The tests call the free functions with the
// connection directly, while the forms find it through shell::MD, so both must point to the same
// module.
class PedidosWhatsAppTeste : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        qtApp();
        NewFirebird({"main.sql", "main_records.sql", "main_messaging.sql"}, "main.fdb")->Disconnect();
        md_ = std::make_unique<shell::TMD>();
        md_->ZConnection1->Params() = EmbeddedParams(TempPath("main.fdb"));
        md_->ZConnection1->Connect();
        shell::MD = md_.get();
        const QDate hoje = QDate::currentDate();
        // Two days old: outside the period both with 0 and with 1 day back.
        mensagem(1, hoje.addDays(-2), "08:00", "chat", "antigo", "", "N");
        mensagem(2, hoje.addDays(-1), "17:45", "chat", "Quero 10 pacotes", "", "N");
        // The type is written in capitals here and in small letters in the next message; both must
        // be treated as voice.
        mensagem(3, hoje, "09:10", "AUDIO", "", "Mais 5 rosquinhas", "N");
        // A transcription made only of spaces counts as none, so this message is shown as not
        // transcribed and still goes to the service.
        mensagem(4, hoje, "09:20", "audio", "", "   ", "N");
        mensagem(5, hoje, "09:30", "image", "", "", "N");
        // Sent by the company itself (ISFROMME "S"), so it is left out of the received messages.
        mensagem(6, hoje, "09:40", "chat", "Anotado", "", "S");
        // The only one with another phone number; it checks the customer filter.
        mensagem(7, hoje, "09:50", "chat", "outro cliente", "", "N", "5511000000000");
    }
    void TearDown() override
    {
        TPedidosWhatsAppForm1::Transcrever = nullptr;
        // The global is cleared before the module it points to is destroyed, so it never dangles.
        shell::MD = nullptr;
        md_.reset();
    }
    // hora must be in the form "HH:mm". fone defaults to the number the tests ask for.
    void mensagem(int id, const QDate& dia, const char* hora, const char* tipo, const QString& texto,
                  const QString& transcricao, const char* deMim, const QString& fone = "5511999990001")
    {
        db::Query q(md_->ZConnection1.get());
        q.SQL().SetText("INSERT INTO DIGISACMENSAGENS (ID, TELEFONE, DATAHORA, TIPO, TEXTO, TRANSCRICAO, ISFROMME) "
                        "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6)");
        q.Params(0).AsInteger(id);
        q.Params(1).AsString(fone);
        q.Params(2).AsDateTime(QDateTime(dia, QTime::fromString(hora, "HH:mm")));
        q.Params(3).AsString(tipo);
        q.Params(4).AsString(texto);
        q.Params(5).AsString(transcricao);
        q.Params(6).AsString(deMim);
        q.ExecSQL();
    }
    // Reads the stored value past the code under test, to tell a transcription that was saved from
    // one that was only returned.
    QString transcricao(int id)
    {
        db::Query q(md_->ZConnection1.get());
        q.SQL().SetText("SELECT TRANSCRICAO FROM DIGISACMENSAGENS WHERE ID = :Par0");
        q.Params(0).AsInteger(id);
        q.Open();
        return q.Fields(0).AsString();
    }

    ScriptedMessages msgs;
    std::unique_ptr<shell::TMD> md_;
};

TEST_F(PedidosWhatsAppTeste, MensagensRecebidasPorDia)
{
    const QDate hoje = QDate::currentDate();
    // The number is passed with spaces around it, so these lists also prove that it is trimmed.
    // dias counts days back from today: 0 is today alone, 1 adds yesterday.
    const auto textos = [&](int dias) {
        QStringList out;
        for (const ItemMensagem& m : MensagensDoCliente(*md_->ZConnection1, " 5511999990001 ", dias, hoje)) out << m.texto;
        return out;
    };
    // Each day with messages opens with its date as a line of its own, oldest day first, followed
    // by its messages in time order.
    EXPECT_EQ(textos(0), (QStringList{hoje.toString("dd/MM/yyyy"), "09:10 - [Áudio] Mais 5 rosquinhas",
                                      "09:20 - [Áudio não transcrito]", "09:30 - [image]"}));
    EXPECT_EQ(textos(1), (QStringList{hoje.addDays(-1).toString("dd/MM/yyyy"), "17:45 - Quero 10 pacotes",
                                      hoje.toString("dd/MM/yyyy"), "09:10 - [Áudio] Mais 5 rosquinhas",
                                      "09:20 - [Áudio não transcrito]", "09:30 - [image]"}));
    // Without a number nothing is read (a closed connection would fail).
    md_->ZConnection1->Disconnect();
    EXPECT_TRUE(MensagensDoCliente(*md_->ZConnection1, "  ", 3, hoje).isEmpty());
}

TEST_F(PedidosWhatsAppTeste, TranscricaoGuardadaNaoChamaOServico)
{
    int chamadas = 0;
    const Transcritor servico = [&](const QString& arquivo, QString& texto, QString& erro) {
        ++chamadas;
        EXPECT_TRUE(arquivo.endsWith("/MidiasDigisac/Digisac_4.ogg")) << arquivo.toStdString();
        texto = "Dez pães";
        erro.clear();
        return true;
    };
    EXPECT_EQ(TranscreverMensagem(*md_->ZConnection1, 3, "/x/MidiasDigisac", servico), "Mais 5 rosquinhas");
    EXPECT_EQ(chamadas, 0);
    // Message 4 has only spaces stored, so the service is called once and its text is both
    // returned and saved.
    EXPECT_EQ(TranscreverMensagem(*md_->ZConnection1, 4, "/x/MidiasDigisac", servico), "Dez pães");
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(transcricao(4), "Dez pães");
    // An unknown id gives a text to show, not an exception.
    EXPECT_EQ(TranscreverMensagem(*md_->ZConnection1, 99, "/x", servico), "Mensagem não localizada.");
    const Transcritor falha = [](const QString&, QString&, QString& erro) {
        erro = "Arquivo de áudio não localizado.";
        return false;
    };
    // On failure the service's error text is returned in place of the transcription, and nothing
    // is saved, so a later attempt calls the service again.
    EXPECT_EQ(TranscreverMensagem(*md_->ZConnection1, 5, "/x", falha), "Arquivo de áudio não localizado.");
    EXPECT_EQ(transcricao(5), "");
}

TEST_F(PedidosWhatsAppTeste, TelaTranscreveOAudioSelecionado)
{
    TPedidosWhatsAppForm1::Transcrever = [](const QString&, QString& texto, QString&) {
        texto = "Dez pães";
        return true;
    };
    TPedidosWhatsAppForm1 tela;
    tela.InicializarCliente(9001, " 5511999990001 ");
    // The date line plus messages 3, 4 and 5, so label 2 is message 4 and label 3 is the picture.
    ASSERT_EQ(tela.Rotulos().size(), 4);
    tela.SpeedButton1Click();
    EXPECT_EQ(msgs.last(), "Selecione uma mensagem de áudio.");
    tela.Selecionar(tela.Rotulos()[3]);   // a picture: not a voice message
    // Zero means no selection; clicking a label that is not a voice message leaves it so.
    EXPECT_EQ(tela.MensagemSelecionada(), 0);
    tela.Selecionar(tela.Rotulos()[2]);
    EXPECT_EQ(tela.MensagemSelecionada(), 4);
    tela.SpeedButton1Click();
    EXPECT_EQ(msgs.last(), "Dez pães");
    EXPECT_EQ(transcricao(4), "Dez pães");
}

TEST_F(PedidosWhatsAppTeste, TelaDeImportacaoDeContatos)
{
    const QString csv = TempPath("c.csv");
    QFile f(csv);
    f.open(QIODevice::WriteOnly);
    f.write("Nome,DDI,Telefone,Dep,At,Tags,Criado\n1 - A,55,11987654321,Vendas,,,x\n");
    f.close();
    // The import also processes payment data, so the two tables are created here before the form
    // runs.
    md_->ZConnection1->ExecuteDirect("CREATE TABLE CtrlBoleto (NUMEROVENDA INTEGER, NUMEROFAT VARCHAR(24), "
                                     "NOSSONUMERO VARCHAR(24), PAGO VARCHAR(1))");
    md_->ZConnection1->ExecuteDirect("CREATE TABLE RetornoRemessa (NUMEROVENDA INTEGER, NOSSONUMERO VARCHAR(24), DATAPAGTO DATE)");
    // The hook replaces the file dialog and refers to a local variable, which is why it is cleared
    // at the end of this test.
    TCadClientesImpContatoWhatsAppForm1::EscolherArquivo = [&](QWidget*) { return csv; };
    TCadClientesImpContatoWhatsAppForm1 tela;
    // Without a line number the click stops at the message; the same click succeeds once the field
    // is filled in.
    tela.SpeedButton1Click();
    EXPECT_EQ(msgs.last(), "Informe o número da linha Digisac.");
    tela.Edit1->setText("2");
    tela.SpeedButton1Click();
    // Only the start is compared, because a batch identifier follows that differs between runs.
    EXPECT_TRUE(msgs.last().startsWith("Importação e processamento concluídos. Lote: ")) << msgs.last().toStdString();
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    EXPECT_TRUE(tela.Edit1->text().isEmpty());
    TCadClientesImpContatoWhatsAppForm1::EscolherArquivo = nullptr;
}

} // namespace
