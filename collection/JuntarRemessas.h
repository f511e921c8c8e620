#pragma once
// The daily merges of one issuing company's remittances into one CNAB file
// for its bank, written by the slip component from titles rebuilt out of the
// databases:
// - TJuntarRemessas: the collection remittances the outside emitter stored
//   (VendasArqTXTBoleto) are written to the company's remittance folder, the
//   detail lines of every text there name the installments, and the titles
//   come from the application's slips or from Vesk's installments;
// - TJuntarRemessasBaixaCob: the pending write-off requests
//   (VendasArqTXTBaixaBoleto) become one write-off remittance.
// Both pause the outside emitter (Servicos.EmissorNFe "P") for their whole
// run and resume it ("R") on every end of a run that paused it, one run at a
// time on a database (shell/PausaEmissor.h); their files reach the archive
// through the record of collection/RemessasJuntadas.h. The files end
// in the archive folders "C:\Orlavo\Remessa341\<company>" and
// "C:\Orlavo\RemessaBaixa\<company>"; nothing is sent to the bank.
#include "platform/Currency.h"
#include "shell/NomesTelas.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orlavo {
class TDARoBoleto;
namespace db { class Connection; class Dataset; }
} // namespace orlavo

namespace orlavo::cobranca {

// The screen's name as the billing rows' audit text gives it.
inline constexpr const char* kTelaJuntarRemessas = telas::kJuntarRemessasForm1;

// ---- What both merges share ----

// The emitter switch: the first Servicos row's EMISSORNFE ("R" running, "P" paused).
QString EstadoEmissor(db::Connection& principal);

// "CodEmpresa-RazaoSocial" of every company of Vesk, in company-code order.
QStringList EmpresasVesk(db::Connection& vesk);

// The merged file's name: prefix, the day as ddmmyyyy, "_", the time as
// hhnnss and ".txt" ("JuntarRemessas_05032025_143009.txt").
QString NomeArquivoJuntado(const QString& prefixo, const QDateTime& momento);

// The document number of a CNAB 400 detail record (first character "1"):
// its characters 111 to 120 without any blank; none for any other line.
std::optional<QString> DocumentoDaLinha(const QString& linha);

// Copies the file into `pasta` under the same name, replacing a file of that
// name, and deletes the source only when the copy succeeded; true then.
bool MoverParaPasta(const QString& arquivo, const QString& pasta);

// The archive folders: "C:\Orlavo\Remessa341\" or "C:\Orlavo\RemessaBaixa\"
// plus the company code, mapped.
QString PastaArquivoRemessas(int codEmpresa);
QString PastaArquivoBaixas(int codEmpresa);

// What a run did, for the screen's messages.
struct ResultadoJuntarRemessas {
    bool executada = false;    // the emitter was paused and the run went through
    int titulos = 0;           // titles written to the merged file
    int arquivados = 0;        // single files moved to the archive folder
    QString arquivoJuntado;    // the merged file in the archive folder, when there is one
    QStringList naoGravadas;   // NumeroFat of stored texts that could not be written (they stay pending)
    QStringList mensagens;     // shown in this order
};

// The parts of a run the screen and the tests replace.
struct GanchosJuntarRemessas {
    // Asked when the emitter is already paused as a run starts (another run
    // or the operator); false ends the run without touching anything.
    std::function<bool()> ConfirmarEmissorPausado;
    // Called with the count done and the total of the current stage.
    std::function<void(int feitos, int total)> AoProgredir;
    // The short waits that give the outside emitter time to see the pause.
    std::function<void(int ms)> Aguardar;
    // Called after each write of a unit of several writes (the step's name);
    // a failure raised here rolls the unit back. For tests.
    std::function<void(const QString& passo)> AposGravar;
    // The moment that names the merged file; the clock when not set.
    std::function<QDateTime()> Agora;
    // Called at the points where a run's protocol decides what the next run
    // finds: "arquivo gravado" (the ".parcial" file is complete, `arquivo` is
    // its path), "confirmado" (the marks committed), "movendo" (after each
    // file moved to the archive) and "antes de retomar". For tests.
    std::function<void(const QString& etapa, const QString& arquivo)> NaEtapa;
    // The workstation a run records; the computer's name when not set.
    std::function<QString()> Estacao;
};

class TJuntarRemessas {
public:
    TJuntarRemessas(db::Connection& principal, db::Connection& vesk, TDARoBoleto& boleto);
    ~TJuntarRemessas();

    // The run for one company. Nothing is marked before the merged file is
    // completely written: the stored texts' Baixado, the billing rows and the
    // moves of the single files to the archive come after it, the database
    // part in one transaction. A merged file that cannot be written ends the
    // run with a message and every row still pending. Other failures after
    // the pause raise (the emitter is resumed first).
    ResultadoJuntarRemessas Executar(int codEmpresa);

    GanchosJuntarRemessas Ganchos;

private:
    struct Comandos;
    struct Parcela;
    // The stored texts written to the folder; the rows to mark once the
    // merged file is written (those written and those without a text).
    std::vector<int> GravarPendentes(int codEmpresa, const QString& pasta, ResultadoJuntarRemessas& r);
    void LerArquivo(int codEmpresa, const QString& arquivo, db::Dataset& config);
    void TitulosDaAplicacao(int numeroVenda, db::Dataset& config);
    // The marks and billing rows of a run whose merged file exists and the
    // run's record, as one unit; the record's IDPK.
    int Marcar(const std::vector<int>& pendentes, int codEmpresa, const QString& nome, const QStringList& lidos);
    // The titles of a sale invoiced in Vesk, but for the installments the
    // company issued as online slips.
    void TitulosDeVesk(int codEmpresa, int numeroVendaVesk, db::Dataset& config);

    db::Connection& principal_;
    db::Connection& vesk_;
    TDARoBoleto& boleto_;
    std::unique_ptr<Comandos> sql_;
    QSet<QString> documentos_;   // NumeroFat already turned into titles this run
    // The application's billing rows to mark: sale, NumeroFat, NossoNumero.
    struct Faturar {
        int numeroVenda;
        QString numeroFat, nossoNumero;
    };
    std::vector<Faturar> faturar_;
};

class TJuntarRemessasBaixaCob {
public:
    TJuntarRemessasBaixaCob(db::Connection& principal, db::Connection& vesk, TDARoBoleto& boleto);
    ~TJuntarRemessasBaixaCob();

    // The run for one company. A request writes off the slips of its
    // NumeroFat: its one row; after a re-issue (several rows) the oldest, or
    // every unpaid row when the sale was cancelled or returned. A paid row
    // (PAGO "S") never becomes a title and is never deleted: when the old
    // slip of a re-issue was paid, the newer unpaid rows go instead (at the
    // bank only when their collection text was merged) with every stored
    // text of the NumeroFat; a request whose rows are all paid is closed
    // without a title. Each row is its own title; the sale's other unpaid
    // installments get theirs too but keep their rows. A stored collection
    // text otherwise goes only with the last row of its NumeroFat. Nothing is
    // deleted or marked unless the file is written, except the requests that
    // need no title when the run has none: those are closed on their own.
    // The closing messages name the paid slips kept.
    ResultadoJuntarRemessas Executar(int codEmpresa);

    GanchosJuntarRemessas Ganchos;

private:
    struct Comandos;
    db::Connection& principal_;
    db::Connection& vesk_;
    TDARoBoleto& boleto_;
    std::unique_ptr<Comandos> sql_;
};

} // namespace orlavo::cobranca
