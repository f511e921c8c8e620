#pragma once
// The return-file write-off: one CNAB return file of one account of one
// issuing company is read through the slip component and every title the
// bank reports paid (occurrence "06") is written off in the main database and
// in Vesk's; every other occurrence and the file's text are logged, and the
// return report is printed.
//
// Each title is one unit of work: a savepoint on each database inside a
// group of titles that commits (Vesk first) every 200 titles or 100 ms, so a
// failure leaves that title untouched, the titles before it are committed
// written off, and a long run never holds Vesk's receivables locked for
// long. Every step is guarded so that running the same file again writes
// nothing twice (a crash loses at most the open group). A row another
// workstation is writing is waited for 5 seconds at most; the run then
// stops and says so.
//
// A re-issued slip leaves two CtrlBoleto rows under one document number: the
// paid title's row is the one with the title's own number.
//
// A title may come paid in more than one line (partial payments): each line
// is recorded once in BAIXA_RETORNO_PAGOS, and every amount written is the
// sum over the title's recorded lines, its payment date the latest credit.
#include "collection/RelatorioRetornoBoletos.h"
#include "platform/Currency.h"
#include "shell/NomesTelas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orlavo {
class TDARoBoleto;
class TDARoTitulo;
namespace db { class Connection; class GrupoGravacoes; class Query; }
namespace ui { class TextReport; }
} // namespace orlavo

namespace orlavo::cobranca {

// The screen's name as the billing rows' audit text gives it.
inline constexpr const char* kTelaBaixaRemessas = telas::kBaixaRemessasForm1;

// What a run did: the paid titles written off, the ones left out, the
// occurrences logged and the messages the screen shows at its end.
struct ResultadoBaixaRemessas {
    int titulosLidos = 0;
    int pagosBaixados = 0;
    int repetidos = 0;          // details identical to an earlier one of the file, taken once
    int semValorRecebido = 0;   // paid titles without the amount received, not written off
    Currency total;
    std::vector<TituloPendente> semBoleto;
    std::vector<TituloPendente> faturamentoAmbiguo;   // more than one billing row of the company in Vesk
    std::vector<TituloPendente> semFaturamentoVesk;   // no billing row of the company in Vesk: none written there
    std::vector<OcorrenciaRetorno> outrasOcorrencias;
    std::vector<OcorrenciaRetorno> rejeitados;
    QString avisoTrailer;      // the trailer's count that disagrees, when it does
    bool relatorioImpresso = false;
    // "Retorno recebido com sucesso!" or "NENHUM boleto foi pago!", followed by
    // the count of paid titles without the amount received and the count of
    // titles without a billing row of the company in Vesk, when there are any.
    QString mensagem;
};

class TBaixaRemessas {
public:
    // `local` is the local work database (its Pagamentos list is emptied once
    // the file was read without error); it may be null.
    TBaixaRemessas(db::Connection& principal, db::Connection& vesk, db::Connection* local, TDARoBoleto& boleto,
                   ui::TextReport& impressora);
    ~TBaixaRemessas();

    // ---- The screen's boxes ----
    // "CodEmpresa-RazaoSocial" of every company of Vesk, in the table's order.
    QStringList Empresas();
    // The company code of a company item: the text before the first "-".
    static std::optional<int> CodigoEmpresa(const QString& item);
    // NUMBANCO of each of the company's ConfigBoletos rows, in IDPK order.
    QStringList Bancos(int codEmpresa);
    // The accounts of the company's rows with that NUMBANCO, each once, in IDPK order.
    QStringList Contas(int codEmpresa, const QString& numBanco);

    // The checks before the file is asked for: the message to show, or empty
    // when the run may go on. `idConfiguracao` receives the first matching row.
    QString Conferir(const QString& empresa, const QString& numBanco, const QString& conta, int& idConfiguracao);

    // The run over the file (full path). A failure raises orlavo::Exception
    // with "Erro ao baixar remessas! ", three carriage returns and the cause;
    // the report is then discarded.
    ResultadoBaixaRemessas Executar(const QString& empresa, int idConfiguracao, const QString& arquivo);

    // Called after each paid title or occurrence, with the count done and the total.
    std::function<void(int feitos, int total)> AoProgredir;
    // Called after every write of a paid title (the step's name); a failure
    // raised here rolls that title back. For tests.
    std::function<void(const QString& passo)> AposGravar;

private:
    struct Comandos;
    struct Titulo;
    struct Pagamento;
    void Preparar(int idConfiguracao, const QString& arquivo);
    db::GrupoGravacoes GrupoDaBaixa();
    void Ocorrencia(const Titulo& t, ResultadoBaixaRemessas& r);
    void Pago(const Titulo& t, ResultadoBaixaRemessas& r);
    void Gravou(const char* passo);
    void Arquivar(const QString& caminho);

    db::Connection& principal_;
    db::Connection& vesk_;
    db::Connection* local_;
    TDARoBoleto& boleto_;
    RelatorioRetornoBoletos relatorio_;
    std::unique_ptr<Comandos> sql_;
    int codEmpresa_ = 0;
    QString nomeArquivo_;
};

} // namespace orlavo::cobranca
