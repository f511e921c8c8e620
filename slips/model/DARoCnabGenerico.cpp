/*
 * Moves data between fixed-position bank records and the title, payer and assignor objects, and
 * supplies the code tables and messages that go with them. A return line arrives as a LinhaRetorno
 * whose slices go through the title's setters; a remittance goes the other way, through chained
 * calls that fill ranges of a Registro. Lookups by code rest on OcorrenciaDoCodigo, and strict
 * number reading on InteiroEstrito, which adds line and field to a conversion error. Positions
 * count from 1 and include both ends. Nothing is remembered between calls: the only statics are
 * constant tables.
 */
#include "slips/model/DARoCnabGenerico.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCedente.h"

namespace orlavo {

void LerValoresSegmentoU(const LinhaRetorno& u, TDARoTitulo& titulo, TDARoValorPagoSegmentoU pago)
{
    titulo.SetValorMoraJuros(u.valor(18, 32));
    titulo.SetValorDesconto(u.valor(33, 47));
    titulo.SetValorAbatimento(u.valor(48, 62));
    titulo.SetValorIOF(u.valor(63, 77));
    titulo.SetValorPago(u.valor(78, 92));
    // Without a net amount of its own the title reads back what the line above stored, so
    // SetValorPago has to run first. With 100.00 at 78-92 and 98.50 at 93-107, PagoERecebido gives
    // 98.50 received and SoRecebido gives 100.00.
    titulo.SetValorRecebido(pago == TDARoValorPagoSegmentoU::PagoERecebido ? u.valor(93, 107) : titulo.ValorPago());
    titulo.SetValorOutrasDespesas(u.valor(108, 122));
    titulo.SetValorOutrosCreditos(u.valor(123, 137));
}

void LerCamposSegmentoT(const LinhaRetorno& t, TDARoTitulo& titulo)
{
    titulo.SetSeuNumero(t.texto(106, 130));
    titulo.SetNumeroDocumento(t.texto(59, 73));
    titulo.SetCarteira(t.texto(58, 58));
    // Zeros leave the due date the title already has, for instance one set before the return was
    // read. Blanks are not zeros, so they do reach the setter.
    if (!Igual(t.trecho(74, 81), u"00000000"))
        titulo.SetVencimento(t.data(74, 81, QStringLiteral("DDMMYYYY")));
    titulo.SetValorDocumento(t.valor(82, 96));
    titulo.SetValorDespesaCobranca(t.valor(199, 213));
}

void EscreverPagadorSegmentoQ(Registro& q, const TDARoSacado& sacado, const QString& endereco)
{
    // Only pJuridica is written as 2; every other kind becomes 1. The chain covers 18 to 153
    // without a gap: positions 1-17 are left to the caller, and EscreverAvalistaSegmentoQ carries
    // on at 154.
    q.campo(18, 18, sacado.Pessoa() == pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
        .codigo(19, 33, OnlyAlphaNum(sacado.CNPJCPF()))
        .alfa(34, 73, sacado.NomeSacado())
        .alfa(74, 113, endereco)
        .alfa(114, 128, sacado.Bairro())
        .codigo(129, 136, OnlyNumber(sacado.CEP()))
        .alfa(137, 151, sacado.Cidade())
        .alfa(152, 153, sacado.UF());
}

QString EnderecoSegmentoQ(const TDARoSacado& sacado)
{
    // Nothing is trimmed, so the separators stay when a part is empty: "Rua A" without number or
    // complement ends in two blanks.
    return sacado.Logradouro() + u' ' + sacado.Numero() + u' ' + sacado.Complemento();
}

void EscreverAvalistaSegmentoQ(Registro& q, const QString& tipo, const TDARoSacadoAvalista& avalista)
{
    q.campo(154, 154, tipo)
        .codigo(155, 169, OnlyAlphaNum(avalista.CNPJCPF()))
        .alfa(170, 209, avalista.NomeAvalista());
}

void LerDatasSegmentoU(const LinhaRetorno& u, TDARoTitulo& titulo, TDARoDatasSegmentoU datas)
{
    const QString formato = QStringLiteral("DDMMYYYY");
    // The choice matters when the title already has a date: Sempre overwrites it even from a field
    // of zeros, while SeInformadas keeps it. Only zeros count as not informed, so blanks are
    // passed to the setter in both modes.
    const bool sempre = datas == TDARoDatasSegmentoU::Sempre;
    if (sempre || !Igual(u.trecho(138, 145), u"00000000"))
        titulo.SetDataOcorrencia(u.data(138, 145, formato));
    if (sempre || !Igual(u.trecho(146, 153), u"00000000"))
        titulo.SetDataCredito(u.data(146, 153, formato));
}

QString MensagemLeiauteSemTitulos(const QString& banco, TDARoLayoutRemessa layout)
{
    const QString nome = banco.startsWith(QStringLiteral("Banco "), Qt::CaseInsensitive)
                             ? banco
                             : QStringLiteral("banco ") + banco;
    // Both values go into one arg call, which replaces them in a single pass; a "%" sequence
    // inside the bank's name is therefore not taken for a placeholder. Any layout other than c240
    // is worded as 400.
    QString texto = QStringLiteral("CNAB %1 não implementado para o %2: o leiaute não leva os dados dos títulos.")
                        .arg(layout == c240 ? QStringLiteral("240") : QStringLiteral("400"), nome);
    if (layout == c240)
        texto += QStringLiteral(" Use o CNAB 400.");
    return texto;
}

QString MensagemRetornoOutroBanco(const QString& arquivo, const QString& banco, TDARoRedacaoOutroBanco redacao)
{
    switch (redacao) {
    case TDARoRedacaoOutroBanco::Espacado:
        return arquivo + QStringLiteral(" não é um arquivo de retorno do ") + banco;
    case TDARoRedacaoOutroBanco::EntreAspas:
        return u'"' + arquivo + QStringLiteral("\" não é um arquivo de retorno do(a) ") + banco;
    case TDARoRedacaoOutroBanco::BancoNaLinhaSeguinte:
        return arquivo + QStringLiteral(" não é um arquivo de retorno do banco\r\n") + banco;
    // Leaves the switch for the return below, which is also what a value outside the enumeration
    // would get.
    case TDARoRedacaoOutroBanco::Junto: break;
    }
    return arquivo + QStringLiteral("não é um arquivo de retorno do ") + banco;
}

int64_t InteiroEstrito(const LinhaRetorno& linha, int numeroLinha, int de, int ate, const QString& campo)
{
    // Only EDARoBoleto is caught and thrown again, with the original message kept at the end; an
    // exception of another type passes through unchanged.
    try {
        return StrToInt64OuErro(linha.texto(de, ate));
    } catch (const EDARoBoleto& e) {
        throw EDARoBoleto(QStringLiteral("Linha %1, campo %2 (posições %3 a %4): %5")
                              .arg(numeroLinha)
                              .arg(campo)
                              .arg(de)
                              .arg(ate)
                              .arg(e.message()));
    }
}

TDARoTipoOcorrencia TipoDoCodigo(std::span<const CodigoOcorrencia> tabela, int codigo, TDARoTipoOcorrencia padrao)
{
    const CodigoOcorrencia* o = OcorrenciaDoCodigo(tabela, codigo);
    return o ? o->tipo : padrao;
}

QString CodigoDoTipo(std::span<const CodigoOcorrencia> tabela, TDARoTipoOcorrencia tipo, const QString& padrao)
{
    // The search runs in table order, so when several rows share a type the first one decides the
    // code written. Code 2 comes out as "02".
    for (const CodigoOcorrencia& o : tabela)
        if (o.tipo == tipo)
            return IntToStrZero(o.codigo, 2);
    return padrao;
}

// The pointer refers to a row inside the caller's table and is valid only while that table lives.
// Duplicate codes resolve to the first row.
const CodigoOcorrencia* OcorrenciaDoCodigo(std::span<const CodigoOcorrencia> tabela, int codigo)
{
    for (const CodigoOcorrencia& o : tabela)
        if (o.codigo == codigo)
            return &o;
    return nullptr;
}

QString DescricaoDaOcorrencia(std::span<const CodigoOcorrencia> tabela, int codigo, const QString& padrao)
{
    const CodigoOcorrencia* o = OcorrenciaDoCodigo(tabela, codigo);
    // `padrao` answers only for a missing row: a row found without a text gives an empty string.
    // The size is passed explicitly because a string_view need not end in a null character.
    return o ? QString::fromUtf8(o->descricao.data(), qsizetype(o->descricao.size())) : padrao;
}

int64_t PercentualEmCentavos(Currency percentual, Currency valor, bool truncar)
{
    // Each raw value carries a factor of 10,000, so the product carries 10^8; dividing by 100 for
    // the percentage and multiplying by 100 for cents cancel out, which leaves 10^8 as divisor.
    // 2.5% of 150.30 is 25000 × 1503000 = 37,575,000,000, or 375.75 cents: 376 rounded, 375
    // truncated. The product is taken in 128 bits because two 64-bit factors can exceed 64.
    const __int128 produto = __int128(percentual.raw()) * valor.raw();
    constexpr int64_t kDivisor = 100000000;
    return int64_t(truncar ? produto / kDivisor : divRound(produto, kDivisor, Rounding::HalfEven));
}

std::span<const CodigoOcorrencia> ComandosRemessa400Comuns()
{
    // Static storage keeps the returned span valid after the function ends. Each type occurs once,
    // so CodigoDoTipo has a single answer for it.
    static constexpr CodigoOcorrencia kComandos[] = {
        {2, toRemessaBaixar},
        {4, toRemessaConcederAbatimento},
        {5, toRemessaCancelarAbatimento},
        {6, toRemessaAlterarVencimento},
        {8, toRemessaAlterarNumeroControle},
        {9, toRemessaProtestar},
        {18, toRemessaCancelarInstrucaoProtestoBaixa},
        {19, toRemessaCancelarInstrucaoProtesto},
        {31, toRemessaOutrasOcorrencias},
    };
    return kComandos;
}

std::span<const CodigoOcorrencia> TiposDosComandosRemessa()
{
    // Contains every row of ComandosRemessa400Comuns with the same type, plus 3, 7, 22 to 24, 68
    // and 69. A change to a shared code has to be made in both tables to keep writing and reading
    // in step.
    static constexpr CodigoOcorrencia kComandos[] = {
        {2, toRemessaBaixar},
        {3, toRemessaProtestoFinsFalimentares},
        {4, toRemessaConcederAbatimento},
        {5, toRemessaCancelarAbatimento},
        {6, toRemessaAlterarVencimento},
        {7, toRemessaAlterarControleParticipante},
        {8, toRemessaAlterarNumeroControle},
        {9, toRemessaProtestar},
        {18, toRemessaCancelarInstrucaoProtestoBaixa},
        {19, toRemessaCancelarInstrucaoProtesto},
        {22, toRemessaTransfCessaoCreditoIDProd10},
        {23, toRemessaTransferenciaCarteira},
        {24, toRemessaDevTransferenciaCarteira},
        {31, toRemessaOutrasOcorrencias},
        {68, toRemessaAcertarRateioCredito},
        {69, toRemessaCancelarRateioCredito},
    };
    return kComandos;
}

int CodigoDoisCaracteresEstrito(const LinhaRetorno& linha, int numeroLinha, int de, const QString& campo)
{
    // Blanks are tested before the conversion so that an unfilled code counts as 0 and does not
    // depend on how the strict reader treats them.
    if (linha.texto(de, de + 1).trimmed().isEmpty())
        return 0;
    return int(InteiroEstrito(linha, numeroLinha, de, de + 1, campo));
}

void TomarCedenteDoRetorno(TDARoCedente& cedente, const TDARoCedenteDoRetorno& dados)
{
    // An unset optional keeps the assignor's value, but a set, empty string is still taken: here
    // it clears the stored tax number.
    if (dados.cnpjCpf) {
        try {
            cedente.SetCNPJCPF(*dados.cnpjCpf);
        } catch (const EDARoBoleto&) {
            // A number the assignor refuses is left out; the rest is taken.
        }
    }
    if (dados.codigoCedente)
        cedente.SetCodigoCedente(*dados.codigoCedente);
    if (dados.nome)
        cedente.SetNome(*dados.nome);
    // The setter pads a numeric agency to the width of the selected bank, as it does the account
    // below, so the bank must be selected before this function is called.
    if (dados.agencia)
        cedente.SetAgencia(*dados.agencia);
    if (dados.agenciaDigito)
        cedente.SetAgenciaDigito(*dados.agenciaDigito);
    if (dados.conta)
        cedente.SetConta(*dados.conta);
    if (dados.contaDigito)
        cedente.SetContaDigito(*dados.contaDigito);
}

int IndiceDoTitulo(const TDARoBoleto& boleto, const TDARoTitulo& titulo)
{
    const TListadeBoletos& lista = boleto.ListadeBoletos();
    int indice = 0;
    // Compares addresses, not contents: the argument must be the list's own element, and an equal
    // copy is not found. Each call walks the list from the start.
    while (indice < lista.Count() && &lista[indice] != &titulo)
        ++indice;
    return indice;
}

void LerPixTransacao4(TDARoTitulo* titulo, const QString& linha)
{
    if (!titulo)
        return;
    const LinhaRetorno l(linha);
    const QString url = l.aparado(29, 105);
    const QString txId = l.aparado(106, 140);
    if (!url.isEmpty() && !txId.isEmpty())
        titulo->QrCode().PIXQRCodeDinamico(url, txId, *titulo);
}

QString RegistroAvalista400(TDARoBancoClass& banco, TDARoTitulo& titulo, int64_t sequencia)
{
    const TDARoCedente& ced = banco.Cedente();
    const TDARoSacadoAvalista& aval = titulo.Sacado().SacadoAvalista();
    // Both strings are filled by DefineNossoNumeroRemessa through references, so that call has to
    // come before the record is built; they end up at 383-393 and 394.
    QString nossoNumero;
    QString digito;
    banco.DefineNossoNumeroRemessa(nossoNumero, digito, titulo);

    Registro r(400);
    // The ranges follow one another from 1 to 400, so widening one means moving its neighbours.
    // The postcode loses its punctuation and is filled up to eight characters with zeros; an empty
    // one gives "00000000".
    r.campo(1, 1, QStringLiteral("7"))
        .alfa(2, 46, (aval.Logradouro() + u' ' + aval.Numero() + u' ' + aval.Bairro()).trimmed())
        .campo(47, 54, PadRight(OnlyNumber(aval.CEP()), 8, u'0'))
        .alfa(55, 74, aval.Cidade())
        .alfa(75, 76, aval.UF())
        .brancos(77, 366)
        .codigo(367, 369, titulo.Carteira())
        .codigo(370, 374, OnlyNumber(ced.Agencia()))
        .codigo(375, 381, ced.Conta())
        .alfaEsq(382, 382, ced.ContaDigito())
        .codigo(383, 393, nossoNumero)
        .alfaEsq(394, 394, digito)
        .num(395, 400, sequencia, QStringLiteral("Sequência do registro"));
    return MaiusculasAZ(r.fechar());
}

} // namespace orlavo
