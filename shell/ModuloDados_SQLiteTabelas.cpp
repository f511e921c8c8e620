/*
 * Holds the layout of the local database as fixed text: creation column lists, later column
 * additions and indexes, plus the test that recognises an outdated column type. Nothing here runs
 * SQL; TMD_SQLite takes the texts and executes them, tables first, then Adicoes, then
 * IndicesLocais. Some columns stand both in the creation list and in Adicoes, others only in
 * Adicoes, and new files receive those too because the additions run on every connection. The
 * lists are built on first use and kept until the program ends, so the references handed out stay
 * valid.
 */
#include "shell/ModuloDados_SQLiteTabelas.h"

#include <QHash>
#include <stdexcept>

namespace orlavo::shell::local {

namespace {

const std::vector<TabelaLocal>& tabelas()
{
    // A change to a column list reaches only files where the table does not exist yet, because IF
    // NOT EXISTS leaves an existing table alone; a column meant for existing files also needs an
    // entry in Adicoes. The lengths are declarations only: SQLite does not cut or reject a longer
    // text in a CHAR(54) column. A table added here is not created until its name is also in
    // TabelasPasso5 or the migration creates it by name.
    static const std::vector<TabelaLocal> t = {
        {"ListaProdEntregaApp",
         "NumeroCli INTEGER, NumeroVenda INTEGER, Nome CHAR(54), Contato CHAR(54), Observacoes BLOB(80), "
         "Consignado BLOB(80), Quantidade FLOAT, ValorProduto FLOAT, ValorAtrasado FLOAT, ValorRecebido FLOAT, "
         "ValorProxSem FLOAT, QuitaDebitoAnt CHAR(1), DetDebitoAnt CHAR(54), BaixarPedido CHAR(1), "
         "BaixouPagtoApp CHAR(1), IDResumo INTEGER"},
        {"ListaLancamentos",
         "NumeroCli INTEGER, NumeroVenda INTEGER, DataSaida DATE, DataEmissao DATE, Vendedor CHAR(30), "
         "Situacao CHAR(12), Contato CHAR(54), Observacoes BLOB(80), Observacoes1 BLOB(80), CarregaItens CHAR(1), "
         "BaixouPagtoApp CHAR(1)"},
        {"ListaLancamentosPD",
         "NumeroCli INTEGER, NumeroVenda INTEGER, DataSaida DATE, DataEmissao DATE, Nome CHAR(54), "
         "Vendedor CHAR(30), Situacao CHAR(12), DDD1 CHAR(5), Fone1 CHAR(10), DDD2 CHAR(5), Fone2 CHAR(10), "
         "Contato CHAR(54), FormaPagto CHAR(36), Observacoes BLOB(80), Observacoes1 BLOB(80), MediaSemanal FLOAT, "
         "MediaQuinzenal FLOAT, MediaMensal FLOAT, CarregaItens CHAR(1), BaixouPagtoApp CHAR(1), WhatsApp CHAR(24)"},
        {"ListaItens",
         "NumeroVenda INTEGER, NumeroLanc INTEGER, Emissao DATE, CodGrupo CHAR(16), CodProduto CHAR(30), "
         "Quantidade FLOAT, ValorUnitItem FLOAT, ValorTotalItem FLOAT"},
        {"ListaItensPD",
         "CodEmpresa INTEGER, NumeroVenda INTEGER, NumeroLanc INTEGER, Emissao DATE, CodGrupo CHAR(16), "
         "CodProduto CHAR(30), Descricao CHAR(240), Unidade CHAR(02), NCM CHAR(08), SitTributaria CHAR(08), "
         "ClasFiscal CHAR(16), CEST CHAR(16), indEscala CHAR(01), CNPJFab CHAR(16), cBenef CHAR(08), CFOP CHAR(08), "
         "AliquotaIPICompra DOUBLE, AliquotaIPIVenda DOUBLE, AliquotaICMSCompra DOUBLE, AliquotaICMSVenda DOUBLE, "
         "AliquotaICMSRedVenda DOUBLE, AliquotaFCP DOUBLE, AliquotaDescVenda DOUBLE, AliquotaICMSST DOUBLE, "
         "AliquotaIVACompra DOUBLE, AliquotaIVAVenda DOUBLE, AliquotaICMSFCPRetAntComp DOUBLE, Quantidade DOUBLE, "
         "Desconto DOUBLE, ValorUnitItem DOUBLE, ValorTotalItem DOUBLE, ValorIPIVenda DOUBLE, ValorICMSVenda DOUBLE, "
         "BaseICMSRedVenda DOUBLE, ValorICMSRedVenda DOUBLE, ValorICMSRetAntComp DOUBLE, ValorCompra DOUBLE, "
         "BaseICMSST DOUBLE, ValorICMSST DOUBLE, ValorPISVenda DOUBLE, ValorCOFINSVenda DOUBLE, modBC_NFe CHAR(01), "
         "modBCST_NFe CHAR(01), MotDesICMS_NFe CHAR(02), CSTIPI_NFe CHAR(02), cEnqIPI_NFe CHAR(03), "
         "CSTPISCOFINS_NFe CHAR(24), BaixarEstoque CHAR(01), xPed CHAR(16), nItemPed CHAR(08), infAdProd CHAR(500), "
         "EmitiuNFe CHAR(1), Bonificado CHAR(1) DEFAULT 'N', CodItemOrigemBonificacao INTEGER, CodBonificacao INTEGER, "
         "QtdeBaixada DOUBLE"},
        {"Pagamentos",
         "CodEmpresa INTEGER, NumeroVenda INTEGER, NumeroCli FLOAT, Nome CHAR(54), NumeroNF INTEGER, "
         "NumeroFat CHAR(24), VencimentoFat DATE, ValorFat FLOAT, DataPagto DATE, ValorPagto FLOAT, Pago CHAR(1), "
         "Vendedor CHAR(54), DataSaida DATE, TipoEmissao CHAR(8), NossoNumero CHAR(24), Rejeitado CHAR(1), "
         "Motivo CHAR(200)"},
        {"RelatComissaoVend",
         "CodVendedor INTEGER, Nome CHAR(54), QtdeClientes INTEGER, QtdePacotes FLOAT, TotalKG FLOAT, TotalComis FLOAT"},
        {"RelatComissaoTotalVend",
         "CodVendedor INTEGER, CodGrupo CHAR(30), CodProduto CHAR(30), Descricao CHAR(54), QtdeProd FLOAT, "
         "TotalKG FLOAT, TotalComis FLOAT"},
        {"RelatComissaoAtend",
         "CodAtendente INTEGER, Nome CHAR(54), QtdeClientes INTEGER, QtdePacotes FLOAT, TotalKG FLOAT, TotalComis FLOAT"},
        {"RelatComissaoTotalAtend",
         "CodAtendente INTEGER, CodGrupo CHAR(30), CodProduto CHAR(30), Descricao CHAR(54), QtdeProd FLOAT, "
         "TotalKG FLOAT, TotalComis FLOAT"},
        {"RelatCliDebitos",
         "NumeroVenda INTEGER, NumeroCli INTEGER, DataEmissao DATE, DataSaida DATE, Nome CHAR(54), Vendedor CHAR(54), "
         "TotalGeral FLOAT, FormaPagto CHAR(36)"},
        {"RelatCliDebitosSoma", "NumeroCli INTEGER, TotalGeral FLOAT"},
        {"RelatCliTovaldine",
         "CodCliente INTEGER, NumItinerario INTEGER, Observacoes BLOB(80), Assinado CHAR(1), SaldoDevedor FLOAT, "
         "Contato CHAR(40)"},
        {"ReajusteProdutos",
         "CodGrupo CHAR(30), CodProduto CHAR(30), ValorBrutoUnit FLOAT, AliquotaDescReaj FLOAT, AliquotaIPIReaj FLOAT, "
         "AliquotaOAcresReaj FLOAT, AliquotaIVAReaj FLOAT, PrecoCompra FLOAT, MarkupAtacado FLOAT, MarkupVarejo FLOAT, "
         "PrecoAtacado FLOAT, PrecoVarejo FLOAT"},
        {"ListaProdVendedores",
         "CodGrupo CHAR(16), CodProduto CHAR(30), Descricao CHAR(120), Quantidade FLOAT, Vendedor CHAR(30), "
         "DataSaida DATE, NumeroVenda CHAR(120)"},
        {"ListaNotasBoletosEmitidos",
         "NumeroCli INTEGER, CodEmpresa INTEGER, Empresa CHAR(3), ChaveAcesso CHAR(54), NumeroNFe INTEGER, "
         "NumeroFat CHAR(16), QtdeParcelas INTEGER, DTHEmissao DATE, NFCancelada CHAR(1)"},
        {"TotalComisAtend",
         "CodAtendente INTEGER, Dia INTEGER, Mes INTEGER, Ano INTEGER, TotalKG FLOAT, TotalComis FLOAT"},
        {"TotalComisVend",
         "CodVendedor INTEGER, Dia INTEGER, Mes INTEGER, Ano INTEGER, TotalKG FLOAT, TotalComis FLOAT"},
        // The IBGE municipality list, filled from the list shipped with the program.
        {"MunicipiosIBGE",
         "CodMunicipio INTEGER PRIMARY KEY, CodUF INTEGER, UF CHAR(2), Nome VARCHAR(60), NomeBusca VARCHAR(60)"},
    };
    return t;
}

// The type text may carry more than a type: "CHAR(1) DEFAULT 'N'" goes into the ALTER TABLE
// statement whole, so the default is set with the column.
Adicao col(const char* nome, const char* tipo) { return {Adicao::AdicionarColuna, {nome, tipo}}; }
// The column stays empty because the migration does not read it for this kind of step.
Adicao semIDPK() { return {Adicao::RemoverIDPK, {}}; }

} // namespace

QString ComandoCriacao(const TabelaLocal& t)
{
    // The parts are joined without quoting, so both must be valid SQL as written.
    // RelatCliDebitosSoma gives CREATE TABLE IF NOT EXISTS RelatCliDebitosSoma (NumeroCli INTEGER,
    // TotalGeral FLOAT).
    return "CREATE TABLE IF NOT EXISTS " + t.nome + " (" + t.colunas + ")";
}

const TabelaLocal& Tabela(const QString& nome)
{
    // Case is ignored, as SQLite does with table names, and the first match wins, so two entries
    // differing only in case would hide the second.
    for (const auto& t : tabelas())
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) return t;
    // During the migration this ends the run like a failed statement. The text shown with it is
    // then the previous statement, since the lookup happens before Executar stores the new one.
    throw std::out_of_range("unknown local table");
}

const QStringList& TabelasPasso5()
{
    // ListaProdEntregaApp, ListaLancamentos and ListaLancamentosPD are left out because the
    // migration creates them earlier by name, the last two after their layout test. Each name here
    // must have an entry in tabelas(), or Tabela throws and the remaining tables, additions and
    // indexes are skipped.
    static const QStringList l = {
        "ListaItens", "ListaItensPD", "Pagamentos", "RelatComissaoVend", "RelatComissaoTotalVend",
        "RelatComissaoAtend", "RelatComissaoTotalAtend", "RelatCliDebitos", "RelatCliDebitosSoma",
        "RelatCliTovaldine", "ReajusteProdutos", "ListaProdVendedores", "ListaNotasBoletosEmitidos",
        "TotalComisAtend", "TotalComisVend",
        "MunicipiosIBGE"};
    return l;
}

const QStringList& IndicesLocais()
{
    // IF NOT EXISTS looks at the index name alone, so changing the columns under the same name has
    // no effect on files that already have it; a changed index needs a new name. The pair
    // (NumeroCli, NumeroVenda) serves searches by NumeroCli alone or by both, but not by
    // NumeroVenda alone, because an index is searched from its leftmost column.
    static const QStringList l = {
        "CREATE INDEX IF NOT EXISTS IX_LISTALANCAMENTOS_CLI ON ListaLancamentos (NumeroCli)",
        "CREATE INDEX IF NOT EXISTS IX_LISTALANCAMENTOSPD_CLI ON ListaLancamentosPD (NumeroCli, NumeroVenda)",
        "CREATE INDEX IF NOT EXISTS IX_LISTAITENS_VENDA ON ListaItens (NumeroVenda)",
        "CREATE INDEX IF NOT EXISTS IX_LISTAITENSPD_VENDA ON ListaItensPD (NumeroVenda)",
        "CREATE INDEX IF NOT EXISTS IX_PAGAMENTOS_CLI ON Pagamentos (NumeroCli)",
        "CREATE INDEX IF NOT EXISTS IX_RELATCLIDEBITOSSOMA_CLI ON RelatCliDebitosSoma (NumeroCli)",
        "CREATE INDEX IF NOT EXISTS IX_LISTANOTASBOLETOS_EMISSAO ON ListaNotasBoletosEmitidos (DTHEmissao)",
    };
    return l;
}

const std::vector<AdicoesTabela>& Adicoes()
{
    // Each table named here must already have been created, or its ALTER TABLE fails and stops the
    // run. Columns already present are skipped: a new ListaNotasBoletosEmitidos has nine columns,
    // NumeroFat and NFCancelada among them, so only NumeroVenda is added, as the tenth. The order
    // of the steps therefore decides where columns land in an older file. SQLite cannot add a
    // PRIMARY KEY or UNIQUE column this way, and a NOT NULL one needs a default other than NULL.
    static const std::vector<AdicoesTabela> a = {
        {"ListaProdEntregaApp", {col("QuitaDebitoAnt", "Char (1)"), col("DetDebitoAnt", "Char (54)"),
                                 col("BaixarPedido", "Char (1)"), col("Observacoes1", "VARCHAR(1000)"),
                                 col("BaixouPagtoApp", "CHAR (1)"), col("IDResumo", "Integer")}},
        {"ListaLancamentos", {col("Observacoes1", "BLOB (80)"), col("BaixouPagtoApp", "CHAR (1)")}},
        {"ListaLancamentosPD", {col("Observacoes1", "BLOB (80)"), col("BaixouPagtoApp", "CHAR (1)"),
                                col("WhatsApp", "CHAR (24)"), semIDPK(), col("MediaSemanal", "FLOAT"),
                                col("MediaQuinzenal", "FLOAT"), col("MediaMensal", "FLOAT")}},
        {"ListaItensPD", {semIDPK(), col("Bonificado", "CHAR(1) DEFAULT 'N'"),
                          col("CodItemOrigemBonificacao", "INTEGER"), col("CodBonificacao", "INTEGER"),
                          col("QtdeBaixada", "DOUBLE")}},
        {"ListaNotasBoletosEmitidos", {col("NumeroFat", "CHAR(16)"), col("NumeroVenda", "INTEGER"),
                                       col("NFCancelada", "CHAR(1)")}},
        {"Pagamentos", {col("Vendedor", "Char(54)"), col("DataSaida", "Date"), col("TipoEmissao", "Char(8)"),
                        col("RecriarBoleto", "Char(1)"), col("NossoNumero", "Char(24)"),
                        col("Rejeitado", "Char(1)"), col("Motivo", "Char(200)")}},
        {"RelatCliTovaldine", {col("Observacoes1", "VARCHAR(1000)")}},
        {"RelatCliDebitos", {col("FormaPagto", "CHAR(36)")}},
        {"RelatComissaoAtend", {col("TotalComis", "Float")}},
        {"RelatComissaoVend", {col("TotalComis", "Float")}},
        {"RelatComissaoTotalAtend", {col("TotalKG", "Float"), col("TotalComis", "Float")}},
        {"RelatComissaoTotalVend", {col("TotalKG", "Float"), col("TotalComis", "Float")}},
    };
    return a;
}

QString NormalizarTipo(const QString& tipo)
{
    // " Char (12) " becomes "CHAR (12)" here and "CHAR(12)" once the inner blank is removed below.
    // Inner blanks matter because SQLite reports a declared type much as it was written, and the
    // texts in this layout use both "Char (1)" and "CHAR(1)".
    QString t = tipo.trimmed().toUpper();
    t.remove(' ');
    t.remove('\t');
    return t;
}

bool TipoSituacao1Obsoleto(const QString& tipoDeclarado)
{
    const QString t = NormalizarTipo(tipoDeclarado);
    // Whole texts are compared, so CHAR(12) matches while VARCHAR(12), CHAR(20) and BLOB(80) do
    // not, and a column declared without a type gives false. A true result makes
    // DescartarSeLayoutAntigo drop the table with its rows, so each type added here discards the
    // data of the files that use it. The current creation lists contain no Situacao1, so a table
    // created again is not dropped at the next connection.
    return t == "CHAR(12)" || t == "CHAR" || t == "TYPECHAR(12)";
}

} // namespace orlavo::shell::local
