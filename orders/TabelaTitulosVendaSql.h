#pragma once
// The statements that find the seller of a sale for the list of sales and
// their billing rows (the settlement and the customer history run them once
// per sale).

namespace orlavo::pedidos::sql {

// The seller of a sale; without one, the seller of the app order the branch
// import linked to it, else of the app order whose number is the sale's.
inline constexpr const char* kVendedorDaVenda =
    "SELECT CODEMPRESA, VENDEDOR FROM VendasVendedor WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0";
inline constexpr const char* kVendedorAppLigado =
    "SELECT L.NUMEROVENDA_APP, L.NUMEROVENDA_CRM, V.VENDEDOR FROM VENDAS_APP_PILO L "
    "LEFT JOIN RESUMOPD_PILO R ON R.NUMEROVENDA_APP = L.NUMEROVENDA_APP AND R.NUMEROVENDA_CRM = L.NUMEROVENDA_CRM "
    "LEFT JOIN CadVendedoresTovaldine V ON V.CODVENDEDOR = R.IDVENDEDOR "
    "WHERE L.NUMEROVENDA = :Par0 AND L.NUMEROVENDA_APP IS NOT NULL AND L.NUMEROVENDA_CRM IS NOT NULL";
inline constexpr const char* kVendedorAppPeloNumero =
    "SELECT V.VENDEDOR FROM RESUMOPD_PILO R JOIN CadVendedoresTovaldine V ON V.CODVENDEDOR = R.IDVENDEDOR "
    "WHERE R.NUMEROVENDA_APP = :Par0";

} // namespace orlavo::pedidos::sql
