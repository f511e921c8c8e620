#include "collection/JuntarRemessas.h"
#include "collection/JuntarRemessasSql.h"
#include "collection/RemessasJuntadas.h"

#include "collection/ComandoCobranca.h"
#include "collection/RegistrosCobranca.h"
#include "db/Connection.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/SafeFileName.h"
#include "shell/Comum.h"
#include "shell/PausaEmissor.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoTitulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <array>
#include <utility>

namespace orlavo::cobranca {

namespace {

DateDays DiaDe(const QDate& d) { return d.isValid() ? DateDays::fromYmd(d.year(), d.month(), d.day()) : DateDays(); }

QString Texto(db::Dataset& ds, const char* coluna) { return Campo(ds, QString::fromLatin1(coluna)); }

// The payer of a title: the customer and the address a slip is sent to.
struct Pagador {
    QString nome, documento, logradouro, numero, bairro, cidade, uf, cep;
};

// An installment to turn into a title.
struct DadosParcela {
    QString numeroFat, nossoNumero;
    QDate vencimento;
    Currency valor;
    int id = 0;   // the application's CtrlBoleto row (IDPK)
};

// The customer `codCliente` of the database `c` with its collection address
// when it has one, else its invoice address; none without the customer.
std::optional<Pagador> LerPagador(Comando& cliente, Comando& cobranca, int codCliente)
{
    db::Query& q = cliente.Abrir({codCliente});
    if (q.IsEmpty())
        return std::nullopt;
    Pagador p;
    p.nome = Texto(q, "NOME");
    p.documento = shell::SomenteNumeros(Texto(q, "CPF_CNPJ"));
    db::Query& cob = cobranca.Abrir({codCliente});
    if (!cob.IsEmpty()) {
        p.logradouro = Texto(cob, "ENDERECO");
        p.numero = Texto(cob, "NUMERO");
        p.bairro = Texto(cob, "BAIRRO");
        p.cidade = Texto(cob, "CIDADE");
        p.uf = Texto(cob, "UF");
        p.cep = Texto(cob, "CEP");
    } else {
        p.logradouro = Texto(q, "ENDERECO_NF");
        p.numero = Texto(q, "NUMERO_NF");
        p.bairro = Texto(q, "BAIRRO_NF");
        p.cidade = Texto(q, "CIDADE_NF");
        p.uf = Texto(q, "UF_NF");
        p.cep = Texto(q, "CEP_NF");
    }
    return p;
}

// The application's installments of a sale with a value above 0, in slip order.
std::vector<DadosParcela> ParcelasDaVenda(Comando& parcelas, int numeroVenda)
{
    std::vector<DadosParcela> lidas;
    db::Query& q = parcelas.Abrir({numeroVenda});
    for (q.First(); !q.Eof(); q.Next())
        lidas.push_back({Texto(q, "NUMEROFAT"), Texto(q, "NOSSONUMERO"),
                         q.FieldByName(QStringLiteral("VENCIMENTOFAT")).AsDate(),
                         q.FieldByName(QStringLiteral("VALORFAT")).AsCurrency(),
                         q.FieldByName(QStringLiteral("IDPK")).AsInteger()});
    return lidas;
}

// One installment per NumeroFat, the newest row (the rows come in IDPK
// order, the order of issue), at the place of the NumeroFat's first row.
std::vector<DadosParcela> MaisNovaPorFatura(const std::vector<DadosParcela>& parcelas)
{
    std::vector<DadosParcela> r;
    QHash<QString, size_t> posicao;
    for (const DadosParcela& p : parcelas) {
        const auto it = posicao.constFind(p.numeroFat);
        if (it == posicao.constEnd()) {
            posicao.insert(p.numeroFat, r.size());
            r.push_back(p);
        } else {
            r[*it] = p;
        }
    }
    return r;
}

// Writes a stored remittance text into the folder under its document number
// made safe; true when the file is there with that text. A file of that name
// is never overwritten (the row's key then tells them apart); one that holds
// the same text already (a run that ended before marking the row) is the
// row's own.
bool GravarTexto(const QString& pasta, const QString& numeroFat, int id, const QByteArray& texto)
{
    const QString seguro = paths::safeFileName(numeroFat);
    QStringList nomes;
    if (!seguro.isEmpty())
        nomes << seguro + QStringLiteral(".txt");
    nomes << seguro + u'_' + QString::number(id) + QStringLiteral(".txt");
    for (const QString& nome : nomes) {
        const QString caminho = QDir(pasta).filePath(nome);
        if (QFileInfo(caminho).isFile()) {
            QFile existente(caminho);
            if (existente.open(QIODevice::ReadOnly) && existente.readAll() == texto)
                return true;
            continue;
        }
        if (QFileInfo::exists(caminho))
            continue;
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        const bool gravado = f.write(texto) == texto.size() && f.flush();
        f.close();
        if (!gravado)
            QFile::remove(caminho);
        return gravado;
    }
    return false;
}

// Writes the merged file of the component's titles as the ".parcial" file
// of `nome`; the failure's text, or empty when the file is there. `gerado`
// receives its path.
QString GravarJuntada(TDARoBoleto& boleto, const QString& pasta, const QString& nome, QString& gerado)
{
    gerado = QDir(pasta).filePath(NomeParcial(nome));
    // A file of that name left in the folder is not overwritten.
    for (const QString& ocupado : {QDir(pasta).filePath(nome), gerado})
        if (QFileInfo::exists(ocupado))
            return QStringLiteral("o arquivo %1 já existe").arg(QDir::toNativeSeparators(ocupado));
    try {
        // The component writes the file whole or not at all.
        GerarRemessaNaPasta(boleto, pasta, NomeParcial(nome));
    } catch (const std::exception& e) {
        return MensagemDaExcecao(e).simplified();
    }
    if (!QFileInfo(gerado).isFile())
        return QStringLiteral("o arquivo %1 não foi criado").arg(QDir::toNativeSeparators(gerado));
    return {};
}

QString NaoGravada(const QString& erro)
{
    return QStringLiteral("A remessa juntada não foi gravada: %1. Nenhuma remessa foi marcada; execute Juntar "
                          "Remessas novamente.")
        .arg(erro);
}

// The payer of an application sale; none without the sale or its customer.
std::optional<Pagador> PagadorDaVenda(Comando& venda, Comando& cliente, Comando& cobranca, int numeroVenda)
{
    db::Query& v = venda.Abrir({numeroVenda});
    if (v.IsEmpty())
        return std::nullopt;
    return LerPagador(cliente, cobranca, v.FieldByName(QStringLiteral("NUMEROCLI")).AsInteger());
}

using sql::kSqlCliente;
using sql::kSqlCobranca;

// The bank by the bank-number table and the layout by the configuration; a
// layout outside the table leaves the component's own.
void ConfigurarBanco(TDARoBoleto& boleto, db::Dataset& config)
{
    const QString numBanco = Texto(config, "NUMBANCO");
    const std::optional<TDARoTipoCobranca> tipo =
        TipoCobrancaDoBanco(NumeroBancoConfig(numBanco), Texto(config, "LAYOUT"));
    if (!tipo)
        throw EDARoBoleto(QStringLiteral("Banco não suportado na configuração de boletos: ") + numBanco);
    boleto.Banco().SetTipoCobranca(*tipo);
    if (const std::optional<TDARoLayoutRemessa> l = LayoutDaConfiguracao(Texto(config, "LAYOUT")))
        boleto.SetLayoutRemessa(*l);
}

std::optional<TDARoCaracTitulo> CaracTituloDe(const QString& texto)
{
    static const std::array<std::pair<const char*, TDARoCaracTitulo>, 9> tabela{{
        {"Simples", tcSimples},
        {"Vinculada", tcVinculada},
        {"Caucionada", tcCaucionada},
        {"Descontada", tcDescontada},
        {"Vendor", tcVendor},
        {"Direta", tcDireta},
        {"Simples Rap Com Reg", tcSimplesRapComReg},
        {"Caucionada Rap Com Reg", tcCaucionadaRapComReg},
        {"Direta Especial", tcDiretaEspecial},
    }};
    for (const auto& [nome, valor] : tabela)
        if (texto == QString::fromLatin1(nome))
            return valor;
    return std::nullopt;
}

std::optional<TDARoPessoa> PessoaAvalista(const QString& texto)
{
    if (texto == u"Física")
        return pFisica;
    if (texto == u"Jurídica")
        return pJuridica;
    if (texto == u"Outras")
        return pOutras;
    if (texto == u"Nenhum")
        return pNenhum;
    return std::nullopt;
}

// Empties the title list and sets the bank and the assignor (the issuing
// company's address from Vesk's CadEmpresas).
void PrepararComponente(TDARoBoleto& boleto, db::Connection& vesk, db::Dataset& config, int codEmpresa)
{
    boleto.ListadeBoletos().Clear();
    ConfigurarBanco(boleto, config);
    db::Query empresa(&vesk);
    empresa.SQL().Add(QStringLiteral("SELECT * FROM CadEmpresas WHERE CODEMPRESA = :Par0"));
    empresa.Params(0).AsInteger(codEmpresa);
    empresa.Open();
    ConfigurarCedenteRemessa(boleto, config, empresa.IsEmpty() ? nullptr : &empresa);
    TDARoCedente& c = boleto.Cedente();
    c.SetTipoCarteira(tctRegistrada);
    if (const std::optional<TDARoCaracTitulo> ct = CaracTituloDe(Texto(config, "CARACTITULO")))
        c.SetCaracTitulo(*ct);
}

enum class TipoTitulo { Registrar, Baixar };

void CriarTitulo(TDARoBoleto& boleto, db::Dataset& config, const DadosParcela& p, const Pagador& pagador,
                 TipoTitulo tipo)
{
    const DateDays hoje = DiaDe(QDate::currentDate());
    TDARoTitulo& t = boleto.CriarTituloNaLista();
    t.SetLocalPagamento(QStringLiteral("PAGÁVEL EM QUALQUER BANCO"));
    t.SetVencimento(DiaDe(p.vencimento));
    t.SetDataDocumento(hoje);
    t.SetDataProcessamento(hoje);
    t.SetNumeroDocumento(p.numeroFat);
    t.SetEspecieDoc(QStringLiteral("DM"));
    t.SetAceite(Texto(config, "ACEITE") == u"SIM" ? atSim : atNao);
    t.SetCarteira(Texto(config, "CARTEIRA"));
    t.SetNossoNumero(p.nossoNumero);
    t.SetValorDocumento(p.valor);
    TDARoSacado& s = t.Sacado();
    s.SetNomeSacado(pagador.nome);
    s.SetCNPJCPF(pagador.documento);
    s.SetPessoa(pagador.documento.size() > 11 ? pJuridica : pFisica);
    if (tipo == TipoTitulo::Registrar)
        if (const std::optional<TDARoPessoa> av = PessoaAvalista(Texto(config, "SACADOAVALISTA")))
            s.SacadoAvalista().SetPessoa(*av);
    s.SetLogradouro(pagador.logradouro);
    s.SetNumero(pagador.numero);
    s.SetBairro(pagador.bairro);
    s.SetCidade(pagador.cidade);
    s.SetUF(pagador.uf);
    s.SetCEP(shell::SomenteNumeros(pagador.cep));
    t.SetValorAbatimento(Currency());
    t.SetValorMoraJuros(Currency());
    t.SetValorDesconto(Currency());
    t.SetPercentualMulta(Currency());
    if (tipo == TipoTitulo::Registrar) {
        t.SetDataLimitePagto(p.vencimento.isValid() ? DiaDe(p.vencimento.addDays(60)) : DateDays());
        t.OcorrenciaOriginal().SetTipo(toRemessaRegistrar);
    } else {
        t.OcorrenciaOriginal().SetTipo(toRemessaBaixar);
    }
}

// The company's slip configuration: the first row Vesk returns for it.
std::unique_ptr<db::Query> LerConfiguracao(db::Connection& vesk, int codEmpresa)
{
    auto q = std::make_unique<db::Query>(&vesk);
    q->SQL().Add(QStringLiteral("SELECT * FROM ConfigBoletos WHERE CODEMPRESA = :Par0 ORDER BY IDPK+0"));
    q->Params(0).AsInteger(codEmpresa);
    q->Open();
    if (q->IsEmpty())
        return nullptr;
    q->First();
    return q;
}

// The company's remittance folder (CaminhoRemessa, mapped), created when missing.
QString PastaRemessa(db::Dataset& config)
{
    const QString caminho = Texto(config, "CAMINHOREMESSA");
    if (caminho.isEmpty())
        throw Exception(QStringLiteral("A pasta de remessa não está configurada para a empresa selecionada."));
    const QString pasta = paths::map(caminho);
    if (!paths::ensureFolder(pasta))
        throw Exception(QStringLiteral("Não foi possível criar a pasta: ") + pasta);
    return pasta;
}

QString CriarPasta(const QString& pasta)
{
    if (!paths::ensureFolder(pasta))
        throw Exception(QStringLiteral("Não foi possível criar a pasta: ") + pasta);
    return pasta;
}

QString EstacaoDaExecucao(const GanchosJuntarRemessas& g)
{
    return g.Estacao ? g.Estacao() : shell::ObterNomeComputador().toUpper();
}

void Etapa(const GanchosJuntarRemessas& g, const char* etapa, const QString& arquivo = QString())
{
    if (g.NaEtapa)
        g.NaEtapa(QString::fromLatin1(etapa), arquivo);
}

// Pauses the outside emitter for a run, recording the workstation, and lets
// it see the pause: 26 steps of 10 ms with message processing between them.
void PausarEmissor(db::Connection& principal, const GanchosJuntarRemessas& g)
{
    shell::PausarEmissorDaJuncao(principal, EstacaoDaExecucao(g), QDateTime::currentDateTime());
    for (int i = 0; i <= 25; ++i) {
        if (g.AoProgredir)
            g.AoProgredir(i, 25);
        if (g.Aguardar) {
            g.Aguardar(10);
        } else {
            QThread::msleep(10);
            QCoreApplication::processEvents();
        }
    }
}

// Runs `corpo` with the emitter paused and resumes it on every end. A run
// whose marks committed (r.executada) does not fail for a resume that fails:
// false then, and its messages end saying the emitter stays paused.
template <class F>
[[nodiscard]] bool ComEmissorPausado(db::Connection& principal, const GanchosJuntarRemessas& g,
                                     const ResultadoJuntarRemessas& r, F&& corpo)
{
    PausarEmissor(principal, g);
    try {
        corpo();
    } catch (...) {
        try {
            shell::RetomarEmissorDaJuncao(principal);
        } catch (...) {
        }
        throw;
    }
    Etapa(g, "antes de retomar");
    try {
        shell::RetomarEmissorDaJuncao(principal);
    } catch (const std::exception&) {
        if (!r.executada)
            throw;
        return false;
    }
    return true;
}

// The emitter already paused as a run starts (a pause a merge left was
// resumed before): the operator's pause, and the operator may cancel.
bool PodeIniciar(db::Connection& principal, const GanchosJuntarRemessas& g)
{
    if (EstadoEmissor(principal) != u"P")
        return true;
    return !g.ConfirmarEmissorPausado || g.ConfirmarEmissorPausado();
}

// The company's remittance folder as configured, mapped; empty without one.
QString PastaConfigurada(db::Connection& vesk, int codEmpresa)
{
    const std::unique_ptr<db::Query> config = LerConfiguracao(vesk, codEmpresa);
    if (!config)
        return {};
    const QString caminho = Texto(*config, "CAMINHOREMESSA");
    return caminho.isEmpty() ? QString() : paths::map(caminho);
}

// What every run of both merges does first: the control tables, the lock
// (one merge at a time), a pause an earlier run left, and the files it left.
// None when the run is refused; its message is in `r`.
std::unique_ptr<shell::TTravaJuncao> IniciarJuncao(db::Connection& principal, db::Connection& vesk, int codEmpresa,
                                                   const GanchosJuntarRemessas& g, ResultadoJuntarRemessas& r)
{
    if (!shell::TabelasDeJuncaoExistem(principal)) {
        r.mensagens << QString::fromUtf8(kSemTabelaDeControle);
        return nullptr;
    }
    QString outra;
    std::unique_ptr<shell::TTravaJuncao> trava = shell::TTravaJuncao::Tomar(principal, EstacaoDaExecucao(g), &outra);
    if (!trava) {
        r.mensagens << MensagemOutraEstacao(outra);
        return nullptr;
    }
    shell::RetomarPausaAbandonada(principal, shell::UsuarioLogado, shell::ObterNomeComputador().toUpper());
    r.mensagens << ConcluirJuncoesAnteriores(principal, codEmpresa, PastaConfigurada(vesk, codEmpresa));
    return trava;
}

// The slip component is shared by the screens: a run leaves no title in it.
struct ListaLimpaAoFim {
    TDARoBoleto& boleto;
    ~ListaLimpaAoFim() { boleto.ListadeBoletos().Clear(); }
};

void Gravou(const GanchosJuntarRemessas& g, const char* passo)
{
    if (g.AposGravar)
        g.AposGravar(QString::fromLatin1(passo));
}

} // namespace

// ---- Shared ----

QString EstadoEmissor(db::Connection& principal)
{
    db::Query q(&principal);
    q.SQL().Add(QStringLiteral("SELECT FIRST 1 EMISSORNFE FROM SERVICOS ORDER BY IDPK"));
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

QStringList EmpresasVesk(db::Connection& vesk)
{
    db::Query q(&vesk);
    q.SQL().Add(QStringLiteral("SELECT CODEMPRESA, RAZAOSOCIAL FROM CadEmpresas ORDER BY CODEMPRESA"));
    q.Open();
    QStringList itens;
    for (q.First(); !q.Eof(); q.Next())
        itens << QString::number(q.FieldByName(QStringLiteral("CODEMPRESA")).AsInteger()) + u'-'
                     + q.FieldByName(QStringLiteral("RAZAOSOCIAL")).AsString().trimmed();
    return itens;
}

QString NomeArquivoJuntado(const QString& prefixo, const QDateTime& momento)
{
    return prefixo + shell::RemoverPontuacao(momento.date().toString(QStringLiteral("dd/MM/yyyy"))) + u'_'
           + shell::RemoverPontuacao(momento.time().toString(QStringLiteral("HH:mm:ss"))) + QStringLiteral(".txt");
}

std::optional<QString> DocumentoDaLinha(const QString& linha)
{
    if (!linha.startsWith(u'1'))
        return std::nullopt;
    QString doc = linha.mid(110, 10);
    doc.remove(u' ');
    return doc;
}

bool MoverParaPasta(const QString& arquivo, const QString& pasta)
{
    const QString destino = QDir(pasta).filePath(QFileInfo(arquivo).fileName());
    if (QFileInfo::exists(destino) && !QFile::remove(destino))
        return false;
    if (!QFile::copy(arquivo, destino))
        return false;
    return QFile::remove(arquivo);
}

QString PastaArquivoRemessas(int codEmpresa)
{
    return paths::under(QStringLiteral("Remessa341\\") + QString::number(codEmpresa));
}

QString PastaArquivoBaixas(int codEmpresa)
{
    return paths::under(QStringLiteral("RemessaBaixa\\") + QString::number(codEmpresa));
}

// ---- Collection merge ----

struct TJuntarRemessas::Comandos {
    Comandos(db::Connection& m, db::Connection& v)
        : marcar(m, sql::kCobMarcar),
          boletoPorFat(m, sql::kCobBoletoPorFat),
          vendaVesk(v, sql::kCobVendaVesk),
          parcelas(m, sql::kCobParcelas),
          venda(m, sql::kCobVenda),
          cliente(m, kSqlCliente),
          cobranca(m, kSqlCobranca),
          faturar(m, sql::kCobFaturar),
          parcelasVesk(v, sql::kCobParcelasVesk),
          clienteVesk(v, kSqlCliente),
          cobrancaVesk(v, kSqlCobranca),
          onlinePorFat(m, sql::kCobOnlinePorFat)
    {
    }
    Comando marcar, boletoPorFat, vendaVesk, parcelas, venda, cliente, cobranca, faturar, parcelasVesk, clienteVesk,
        cobrancaVesk, onlinePorFat;
};

TJuntarRemessas::TJuntarRemessas(db::Connection& principal, db::Connection& vesk, TDARoBoleto& boleto)
    : principal_(principal), vesk_(vesk), boleto_(boleto)
{
}

TJuntarRemessas::~TJuntarRemessas() = default;

ResultadoJuntarRemessas TJuntarRemessas::Executar(int codEmpresa)
{
    ResultadoJuntarRemessas r;
    const std::unique_ptr<shell::TTravaJuncao> trava = IniciarJuncao(principal_, vesk_, codEmpresa, Ganchos, r);
    if (!trava)
        return r;
    {
        db::Query q(&principal_);
        q.SQL().Add(QStringLiteral("SELECT FIRST 1 IDPK FROM VendasArqTXTBoleto WHERE CODEMPRESA = :Par0 "
                                   "AND BAIXADO = 'N'"));
        q.Params(0).AsInteger(codEmpresa);
        q.Open();
        if (q.IsEmpty()) {
            r.mensagens << QStringLiteral("Não existem remessas para serem juntadas!");
            return r;
        }
    }
    if (!PodeIniciar(principal_, Ganchos))
        return r;
    if (!sql_)
        sql_ = std::make_unique<Comandos>(principal_, vesk_);
    documentos_.clear();
    faturar_.clear();

    const bool retomado = ComEmissorPausado(principal_, Ganchos, r, [&] {
        const ListaLimpaAoFim limpeza{boleto_};
        const std::unique_ptr<db::Query> config = LerConfiguracao(vesk_, codEmpresa);
        if (!config)
            throw Exception(QStringLiteral("Configuração de boleto não localizada para a empresa selecionada."));
        const QString pasta = PastaRemessa(*config);
        const std::vector<int> pendentes = GravarPendentes(codEmpresa, pasta, r);

        PrepararComponente(boleto_, vesk_, *config, codEmpresa);
        const QString arquivo = CriarPasta(PastaArquivoRemessas(codEmpresa));

        // The single texts: never a file an earlier run still has to move,
        // a ".parcial" file or a merged file.
        const QSet<QString> registrados = NomesRegistrados(principal_);
        QStringList textos;
        for (const QString& nome : QDir(pasta).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::NoSort))
            if (PodeSerLido(nome, registrados))
                textos << nome;
        int feitos = 0;
        for (const QString& nome : textos) {
            LerArquivo(codEmpresa, QDir(pasta).filePath(nome), *config);
            if (Ganchos.AoProgredir)
                Ganchos.AoProgredir(++feitos, int(textos.size()));
        }

        // The merged file first, as ".parcial": until the marks and the
        // run's record commit nothing is marked and every text stays where
        // the next run reads it again.
        r.titulos = boleto_.ListadeBoletos().Count();
        QString nome, gerado;
        int registro = 0;
        if (r.titulos > 0) {
            nome = NomeLivre(principal_, QString::fromLatin1(kPrefixoJuntada),
                             Ganchos.Agora ? Ganchos.Agora() : QDateTime::currentDateTime(), pasta, arquivo);
            const QString falha = GravarJuntada(boleto_, pasta, nome, gerado);
            if (!falha.isEmpty()) {
                r.mensagens << NaoGravada(falha);
                return;
            }
            Etapa(Ganchos, "arquivo gravado", gerado);
            try {
                registro = Marcar(pendentes, codEmpresa, nome, textos);
            } catch (const std::exception& e) {
                // Not marked: the file goes too, or its titles would reach the bank twice.
                DescartarParcial(principal_, pasta, nome);
                r.mensagens << NaoGravada(MensagemDaExcecao(e).simplified());
                return;
            }
        } else {
            registro = Marcar(pendentes, codEmpresa, QString(), textos);
        }
        r.executada = true;
        Etapa(Ganchos, "confirmado");

        r.mensagens << MoverArquivosDaJuncao(principal_, registro, TipoJuncao::Cobranca, nome, textos, pasta,
                                             arquivo, [&] { Etapa(Ganchos, "movendo"); });
        for (const QString& texto : textos)
            if (!QFileInfo::exists(QDir(pasta).filePath(texto)))
                ++r.arquivados;
        if (r.titulos > 0) {
            if (QFileInfo(QDir(arquivo).filePath(nome)).isFile())
                r.arquivoJuntado = QDir(arquivo).filePath(nome);
        } else {
            // A company whose texts hold no CNAB 400 detail (a CNAB 240 one) or
            // whose lines match no slip gets no merged file: say so.
            r.mensagens << QStringLiteral("Nenhum título foi lido das remessas e nenhum arquivo de remessa juntado "
                                          "foi gravado. Remessas arquivadas: %1.")
                               .arg(r.arquivados);
        }
    });
    if (!r.executada)
        return r;
    if (!r.naoGravadas.isEmpty())
        r.mensagens << QStringLiteral("Não foi possível gravar as remessas das parcelas %1; elas continuam pendentes.")
                           .arg(r.naoGravadas.join(QStringLiteral(", ")));
    r.mensagens << QStringLiteral("Fim do processo!");
    if (!retomado)
        r.mensagens << QString::fromUtf8(kEmissorNaoReligado);
    return r;
}

std::vector<int> TJuntarRemessas::GravarPendentes(int codEmpresa, const QString& pasta, ResultadoJuntarRemessas& r)
{
    // The rows pending as the run reads them; a row stored meanwhile waits
    // for the next run.
    db::Query q(&principal_);
    q.SQL().Add(QStringLiteral("SELECT IDPK, NUMEROFAT, ARQUIVO FROM VendasArqTXTBoleto WHERE CODEMPRESA = :Par0 "
                               "AND BAIXADO = 'N' ORDER BY IDPK+0"));
    q.Params(0).AsInteger(codEmpresa);
    q.Open();
    struct Pendente {
        int id;
        QString numeroFat;
        QByteArray texto;
    };
    std::vector<Pendente> pendentes;
    for (q.First(); !q.Eof(); q.Next())
        pendentes.push_back({q.FieldByName(QStringLiteral("IDPK")).AsInteger(),
                             q.FieldByName(QStringLiteral("NUMEROFAT")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("ARQUIVO")).AsBytes()});
    q.Close();

    std::vector<int> marcar;
    int feitos = 0;
    for (const Pendente& p : pendentes) {
        if (Ganchos.AoProgredir)
            Ganchos.AoProgredir(++feitos, int(pendentes.size()));
        // A row without a text has nothing to write: it is done with the others.
        if (p.texto.isEmpty() || GravarTexto(pasta, p.numeroFat, p.id, p.texto))
            marcar.push_back(p.id);
        else
            r.naoGravadas << p.numeroFat;
    }
    return marcar;
}

int TJuntarRemessas::Marcar(const std::vector<int>& pendentes, int codEmpresa, const QString& nome,
                            const QStringList& lidos)
{
    Comandos& s = *sql_;
    return db::EmTransacao(principal_, [&] {
        for (int id : pendentes) {
            s.marcar.Executar({id});
            Gravou(Ganchos, "VendasArqTXTBoleto");
        }
        for (const Faturar& f : faturar_) {
            s.faturar.Executar({f.nossoNumero,
                                QStringLiteral("Registro editado pelo CRM - ") + QString::fromLatin1(kTelaJuntarRemessas),
                                f.numeroVenda, f.numeroFat});
            Gravou(Ganchos, "CtrlFaturamento");
        }
        return RegistrarJuncao(principal_, codEmpresa, TipoJuncao::Cobranca, nome, boleto_.ListadeBoletos().Count(),
                               EstacaoDaExecucao(Ganchos),
                               lidos);
    });
}

void TJuntarRemessas::LerArquivo(int codEmpresa, const QString& arquivo, db::Dataset& config)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de remessa: ") + QDir::toNativeSeparators(arquivo));
    const QStringList linhas = LoadTextLines(f.readAll());
    f.close();

    for (const QString& linha : linhas) {
        const std::optional<QString> doc = DocumentoDaLinha(linha);
        if (!doc || doc->isEmpty())
            continue;
        db::Query& boleto = sql_->boletoPorFat.Abrir({codEmpresa, *doc});
        if (boleto.IsEmpty())
            continue;
        const int numeroVenda = boleto.FieldByName(QStringLiteral("NUMEROVENDA")).AsInteger();
        const int empresaBoleto = boleto.FieldByName(QStringLiteral("CODEMPRESA")).AsInteger();
        std::optional<int> vendaVesk;
        bool ok = false;
        const int nfe = shell::SomenteNumeros(*doc).toInt(&ok);
        if (ok) {
            db::Query& v = sql_->vendaVesk.Abrir({empresaBoleto, nfe});
            if (!v.IsEmpty())
                vendaVesk = v.FieldByName(QStringLiteral("NUMEROVENDA")).AsInteger();
        }
        if (vendaVesk)
            TitulosDeVesk(codEmpresa, *vendaVesk, config);
        else
            TitulosDaAplicacao(numeroVenda, config);
    }
}

void TJuntarRemessas::TitulosDaAplicacao(int numeroVenda, db::Dataset& config)
{
    Comandos& s = *sql_;
    // After a re-issue the old and the new slip share the NumeroFat: the
    // newest row is the slip to register.
    for (const DadosParcela& p : MaisNovaPorFatura(ParcelasDaVenda(s.parcelas, numeroVenda))) {
        if (!documentos_.contains(p.numeroFat)) {
            if (const std::optional<Pagador> pagador = PagadorDaVenda(s.venda, s.cliente, s.cobranca, numeroVenda)) {
                documentos_.insert(p.numeroFat);
                CriarTitulo(boleto_, config, p, *pagador, TipoTitulo::Registrar);
            }
        }
        faturar_.push_back({numeroVenda, p.numeroFat, p.nossoNumero});
    }
}

void TJuntarRemessas::TitulosDeVesk(int codEmpresa, int numeroVendaVesk, db::Dataset& config)
{
    Comandos& s = *sql_;
    struct ParcelaVesk {
        DadosParcela dados;
        int numeroCli;
    };
    std::vector<ParcelaVesk> parcelas;
    db::Query& q = s.parcelasVesk.Abrir({numeroVendaVesk});
    for (q.First(); !q.Eof(); q.Next())
        parcelas.push_back({{Texto(q, "NUMEROFAT"), Texto(q, "NOSSONUMERO"),
                             q.FieldByName(QStringLiteral("VENCIMENTOFAT")).AsDate(),
                             q.FieldByName(QStringLiteral("VALORFAT")).AsCurrency()},
                            q.FieldByName(QStringLiteral("NUMEROCLI")).AsInteger()});
    for (const ParcelaVesk& p : parcelas) {
        if (documentos_.contains(p.dados.numeroFat))
            continue;
        // Issued as an online slip: the emitter registered it.
        if (s.onlinePorFat.Existe({codEmpresa, p.dados.numeroFat}))
            continue;
        if (const std::optional<Pagador> pagador = LerPagador(s.clienteVesk, s.cobrancaVesk, p.numeroCli)) {
            documentos_.insert(p.dados.numeroFat);
            CriarTitulo(boleto_, config, p.dados, *pagador, TipoTitulo::Registrar);
        }
    }
}

// ---- Write-off merge ----

struct TJuntarRemessasBaixaCob::Comandos {
    explicit Comandos(db::Connection& m)
        : boletosDaFatura(m, sql::kBaixaBoletosDaFatura),
          situacao(m, sql::kBaixaSituacao),
          parcelas(m, sql::kBaixaParcelas),
          venda(m, sql::kBaixaVenda),
          cliente(m, kSqlCliente),
          cobranca(m, kSqlCobranca),
          apagarBoleto(m, sql::kBaixaApagarBoleto),
          restaBoleto(m, sql::kBaixaRestaBoleto),
          apagarTexto(m, sql::kBaixaApagarTexto),
          marcar(m, sql::kBaixaMarcar),
          pagamento(m, sql::kBaixaPagamento),
          textoPendente(m, sql::kBaixaTextoPendente)
    {
    }
    Comando boletosDaFatura, situacao, parcelas, venda, cliente, cobranca, apagarBoleto, restaBoleto, apagarTexto,
        marcar, pagamento, textoPendente;
};

namespace {

// A sale cancelled or returned: every unpaid slip of its document number goes.
bool VendaDesfeita(const QString& situacao)
{
    return situacao == u"PDC" || situacao == u"PDDV" || situacao == u"PDDVNF";
}

// A slip row's payment (CtrlBoleto PAGO "S" and VALORPAGTO).
struct Pagamento {
    bool pago = false;
    Currency valor;
};

Pagamento PagamentoDe(Comando& pagamento, int idpk)
{
    db::Query& q = pagamento.Abrir({idpk});
    if (q.IsEmpty())
        return {};
    return {Texto(q, "PAGO") == u"S", q.FieldByName(QStringLiteral("VALORPAGTO")).AsCurrency()};
}

// What one write-off request does with the rows of its NumeroFat. A paid row
// is never written off nor deleted: after a re-issue the customer may pay
// the old slip, and the new one must then go instead of the paid one.
struct SelecaoBaixa {
    std::vector<DadosParcela> titulos;   // rows written off at the bank
    std::vector<int> apagar;             // rows deleted once the run succeeds
    bool apagarTextos = false;           // the NumeroFat's collection texts go although a paid row stays
    bool outrasParcelas = true;          // the sale's other installments get their titles
    bool encerravel = false;             // no title of its own and a paid row: done also without a file
    QStringList linhas;                  // for the closing message
};

// `linhas` are the request's rows in order of issue with their payments;
// `textoPendente` tells that a collection text of the NumeroFat was not
// merged yet (its newest slip never reached the bank).
SelecaoBaixa SelecionarBaixa(const std::vector<std::pair<DadosParcela, Pagamento>>& linhas, int numeroVenda,
                             const QString& situacao, bool textoPendente)
{
    SelecaoBaixa s;
    if (linhas.empty())
        return s;
    const auto baixar = [&](const DadosParcela& d) {
        s.titulos.push_back(d);
        s.apagar.push_back(d.id);
    };
    bool algumPago = false, todosPagos = true;
    for (const auto& [dados, pg] : linhas) {
        algumPago = algumPago || pg.pago;
        todosPagos = todosPagos && pg.pago;
    }
    const DadosParcela& antigo = linhas.front().first;
    if (VendaDesfeita(situacao)) {
        for (const auto& [dados, pg] : linhas) {
            if (!pg.pago)
                baixar(dados);
            else
                s.linhas << QStringLiteral("Venda %1 cancelada ou devolvida com boleto pago %2, R$ %3")
                                .arg(numeroVenda)
                                .arg(dados.nossoNumero, QString::fromStdString(pg.valor.format(2)));
        }
    } else if (!linhas.front().second.pago) {
        // The slip a re-issue asked to write off: the oldest.
        baixar(antigo);
    } else if (todosPagos) {
        if (situacao == u"PDB")
            s.linhas << QStringLiteral("Fatura %1: paga pelo boleto %2; a venda %3 aguarda um novo boleto do emissor, "
                                       "que não deve ser cobrado.")
                            .arg(antigo.numeroFat, antigo.nossoNumero)
                            .arg(numeroVenda);
    } else {
        // The old slip was paid after the re-issue: the newer ones go, at the
        // bank only when their collection text was merged.
        for (const auto& [dados, pg] : linhas) {
            if (pg.pago)
                continue;
            const QString inicio =
                QStringLiteral("Fatura %1: paga pelo boleto %2; ").arg(antigo.numeroFat, antigo.nossoNumero);
            if (textoPendente) {
                s.apagar.push_back(dados.id);
                s.linhas << inicio
                                + QStringLiteral("o boleto %1, ainda não enviado ao banco, foi excluído")
                                      .arg(dados.nossoNumero);
            } else {
                baixar(dados);
                s.linhas << inicio + QStringLiteral("baixado o boleto %1").arg(dados.nossoNumero);
            }
        }
        s.apagarTextos = true;
    }
    s.outrasParcelas = !todosPagos;
    s.encerravel = s.titulos.empty() && algumPago;
    return s;
}

// Two requests of one NumeroFat (a re-issue's and a cancel's) say the same: once.
void AcrescentarLinhas(QStringList& mensagens, const QStringList& linhas)
{
    for (const QString& l : linhas)
        if (!mensagens.contains(l))
            mensagens << l;
}

} // namespace

TJuntarRemessasBaixaCob::TJuntarRemessasBaixaCob(db::Connection& principal, db::Connection& vesk,
                                                 TDARoBoleto& boleto)
    : principal_(principal), vesk_(vesk), boleto_(boleto)
{
}

TJuntarRemessasBaixaCob::~TJuntarRemessasBaixaCob() = default;

ResultadoJuntarRemessas TJuntarRemessasBaixaCob::Executar(int codEmpresa)
{
    ResultadoJuntarRemessas r;
    const std::unique_ptr<shell::TTravaJuncao> trava = IniciarJuncao(principal_, vesk_, codEmpresa, Ganchos, r);
    if (!trava)
        return r;
    struct Pendente {
        int id;
        QString numeroFat;
    };
    // The requests as the run reads them: only these are marked at its end.
    std::vector<Pendente> pendentes;
    {
        db::Query q(&principal_);
        q.SQL().Add(QStringLiteral("SELECT ID, NUMEROVENDA, NUMEROFAT FROM VendasArqTXTBaixaBoleto "
                                   "WHERE CODEMPRESA = :Par0 AND BAIXADO = 'N' ORDER BY NUMEROVENDA, NUMEROFAT"));
        q.Params(0).AsInteger(codEmpresa);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            pendentes.push_back({q.FieldByName(QStringLiteral("ID")).AsInteger(), Texto(q, "NUMEROFAT")});
    }
    if (pendentes.empty()) {
        r.mensagens << QStringLiteral("Não existem remessas de baixa para serem juntadas!");
        return r;
    }
    if (!PodeIniciar(principal_, Ganchos))
        return r;
    if (!sql_)
        sql_ = std::make_unique<Comandos>(principal_);
    Comandos& s = *sql_;
    // Deletes the slips the requests wrote off and marks the requests, as
    // one unit: every request read, or only those that need no file.
    // `registrar` runs last inside the same transaction (the run's record).
    const auto encerrar = [&](const std::vector<SelecaoBaixa>& selecoes, bool soEncerraveis,
                              const std::function<void()>& registrar = {}) -> int {
        int encerrados = 0;
        for (size_t i = 0; i < pendentes.size(); ++i)
            encerrados += !soEncerraveis || selecoes[i].encerravel ? 1 : 0;
        if (encerrados == 0)
            return 0;
        const QDateTime agora = QDateTime::currentDateTime();
        db::EmTransacao(principal_, [&] {
            QSet<int> apagados;
            QStringList faturas, textosSempre;
            for (size_t i = 0; i < pendentes.size(); ++i) {
                const SelecaoBaixa& sel = selecoes[i];
                if (soEncerraveis && !sel.encerravel)
                    continue;
                for (int id : sel.apagar) {
                    if (apagados.contains(id))
                        continue;
                    apagados.insert(id);
                    s.apagarBoleto.Executar({id});
                    Gravou(Ganchos, "CtrlBoleto");
                }
                if (sel.apagarTextos && !textosSempre.contains(pendentes[i].numeroFat))
                    textosSempre << pendentes[i].numeroFat;
                else if (!sel.apagar.empty() && !faturas.contains(pendentes[i].numeroFat))
                    faturas << pendentes[i].numeroFat;
            }
            // A stored text goes with the last slip of its NumeroFat (a new
            // slip's text waits for the collection merge), or with the new slips
            // of a NumeroFat paid by its old one.
            for (const QString& fat : faturas + textosSempre) {
                if (!textosSempre.contains(fat) && s.restaBoleto.Existe({codEmpresa, fat}))
                    continue;
                s.apagarTexto.Executar({codEmpresa, fat});
                Gravou(Ganchos, "VendasArqTXTBoleto");
            }
            for (size_t i = 0; i < pendentes.size(); ++i) {
                if (soEncerraveis && !selecoes[i].encerravel)
                    continue;
                s.marcar.Executar({agora, pendentes[i].id});
                Gravou(Ganchos, "VendasArqTXTBaixaBoleto");
            }
            if (registrar) registrar();
        });
        return encerrados;
    };

    const bool retomado = ComEmissorPausado(principal_, Ganchos, r, [&] {
        const ListaLimpaAoFim limpeza{boleto_};
        const std::unique_ptr<db::Query> config = LerConfiguracao(vesk_, codEmpresa);
        if (!config) {
            r.mensagens << QStringLiteral("Configuração de boleto não localizada para a empresa selecionada.");
            return;
        }
        const QString pasta = PastaRemessa(*config);
        const QString arquivo = CriarPasta(PastaArquivoBaixas(codEmpresa));
        PrepararComponente(boleto_, vesk_, *config, codEmpresa);

        // Titles are kept per slip row: after a re-issue the old and the new
        // slip share the NumeroFat, and each row written off is its own title.
        QSet<int> listados;            // CtrlBoleto rows turned into titles
        QSet<QString> faturasListadas;  // NumeroFat with a row turned into a title
        const auto listar = [&](const DadosParcela& parcela, const std::optional<Pagador>& pagador) {
            if (!pagador || parcela.valor <= Currency() || listados.contains(parcela.id))
                return;
            listados.insert(parcela.id);
            faturasListadas.insert(parcela.numeroFat);
            CriarTitulo(boleto_, *config, parcela, *pagador, TipoTitulo::Baixar);
        };
        std::vector<SelecaoBaixa> selecoes;   // one per pending request, in order
        int feitos = 0;
        for (const Pendente& p : pendentes) {
            std::vector<std::pair<DadosParcela, Pagamento>> linhas;
            int numeroVenda = 0;
            db::Query& b = s.boletosDaFatura.Abrir({codEmpresa, p.numeroFat});
            for (b.First(); !b.Eof(); b.Next()) {
                numeroVenda = linhas.empty() ? b.FieldByName(QStringLiteral("NUMEROVENDA")).AsInteger() : numeroVenda;
                linhas.push_back({{Texto(b, "NUMEROFAT"), Texto(b, "NOSSONUMERO"),
                                   b.FieldByName(QStringLiteral("VENCIMENTOFAT")).AsDate(),
                                   b.FieldByName(QStringLiteral("VALORFAT")).AsCurrency(),
                                   b.FieldByName(QStringLiteral("IDPK")).AsInteger()},
                                  {}});
            }
            for (auto& [dados, pg] : linhas)
                pg = PagamentoDe(s.pagamento, dados.id);
            SelecaoBaixa sel;
            if (!linhas.empty()) {
                db::Query& v = s.situacao.Abrir({numeroVenda});
                const QString situacao = v.IsEmpty() ? QString() : Texto(v, "SITUACAO");
                sel = SelecionarBaixa(linhas, numeroVenda, situacao, s.textoPendente.Existe({codEmpresa, p.numeroFat}));
                const std::optional<Pagador> pagador = PagadorDaVenda(s.venda, s.cliente, s.cobranca, numeroVenda);
                for (const DadosParcela& l : sel.titulos)
                    listar(l, pagador);
                // The sale's other installments get their titles once per
                // NumeroFat, a paid one none; their rows stay.
                if (sel.outrasParcelas)
                    for (const DadosParcela& parcela : ParcelasDaVenda(s.parcelas, numeroVenda))
                        if (parcela.numeroFat != p.numeroFat && !faturasListadas.contains(parcela.numeroFat)
                            && !PagamentoDe(s.pagamento, parcela.id).pago)
                            listar(parcela, pagador);
            }
            selecoes.push_back(std::move(sel));
            if (Ganchos.AoProgredir)
                Ganchos.AoProgredir(++feitos, int(pendentes.size()));
        }
        r.titulos = boleto_.ListadeBoletos().Count();
        if (r.titulos == 0) {
            // Requests of slips already paid need no file: they are closed.
            const int encerrados = encerrar(selecoes, true);
            if (encerrados == 0) {
                r.mensagens << QStringLiteral("Nenhum título válido foi encontrado para gerar a remessa de baixa.");
                return;
            }
            r.executada = true;
            r.mensagens << QStringLiteral("Nenhuma remessa de baixa foi gerada: %1 pedido(s) de baixa de boletos já "
                                          "pagos foram encerrados.")
                               .arg(encerrados);
            for (const SelecaoBaixa& sel : selecoes)
                if (sel.encerravel)
                    AcrescentarLinhas(r.mensagens, sel.linhas);
            return;
        }

        // The file first, as ".parcial": until the deletions, the marks and
        // the run's record commit, every request stays pending.
        const QString nome = NomeLivre(principal_, QString::fromLatin1(kPrefixoJuntadaBaixa),
                                       Ganchos.Agora ? Ganchos.Agora() : QDateTime::currentDateTime(), pasta, arquivo);
        QString gerado;
        if (!GravarJuntada(boleto_, pasta, nome, gerado).isEmpty()) {
            r.mensagens << QStringLiteral("Não foi possível gerar o arquivo de remessa de baixa.");
            return;
        }
        Etapa(Ganchos, "arquivo gravado", gerado);

        // The slips written off and the requests read at the start, as one unit.
        ParcialAteConfirmar parcial{principal_, pasta, nome};
        int registro = 0;
        encerrar(selecoes, false, [&] {
            registro = RegistrarJuncao(principal_, codEmpresa, TipoJuncao::Baixa, nome, r.titulos,
                                       EstacaoDaExecucao(Ganchos), {});
        });
        parcial.confirmado = true;
        r.executada = true;
        Etapa(Ganchos, "confirmado");
        r.mensagens << MoverArquivosDaJuncao(principal_, registro, TipoJuncao::Baixa, nome, {}, pasta, arquivo,
                                             [&] { Etapa(Ganchos, "movendo"); });
        if (QFileInfo(QDir(arquivo).filePath(nome)).isFile())
            r.arquivoJuntado = QDir(arquivo).filePath(nome);
        r.mensagens << QStringLiteral("Remessa de baixa gerada com sucesso!");
        for (const SelecaoBaixa& sel : selecoes)
            AcrescentarLinhas(r.mensagens, sel.linhas);
    });
    if (!retomado)
        r.mensagens << QString::fromUtf8(kEmissorNaoReligado);
    return r;
}


} // namespace orlavo::cobranca
