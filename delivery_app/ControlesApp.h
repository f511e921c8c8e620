#pragma once
// Controls that the delivery-app screens build alike: the active sellers'
// list and the filter bar of seller, departure date and "Localizar".
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace orlavo::entregas {

// The active sellers (Inativo not "S", by name) into a list, keyed by code,
// none chosen; the seller dataset (MD->QyCadVendedores) stays open on them.
void CarregarVendedoresAtivos(QComboBox* lista);
// "Vendedor", "Data de Saída" and "Localizar" in a row, for the screen's layout.
QHBoxLayout* CriarFiltroVendedorDia(QWidget* dono, QComboBox*& vendedor, QDateEdit*& dia, QPushButton*& localizar);

} // namespace orlavo::entregas
