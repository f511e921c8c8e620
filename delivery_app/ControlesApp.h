#pragma once
// Controls that the delivery-app screens build alike: the active sellers'
// list, the filter bar of seller, departure date and "Localizar", and a
// titled group around one grid.
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QString;
class QWidget;

namespace orlavo::entregas {

// The active sellers (Inativo not "S", by name) into a list, keyed by code,
// none chosen; the seller dataset (MD->QyCadVendedores) stays open on them.
void CarregarVendedoresAtivos(QComboBox* lista);
// "Vendedor", "Data de Saída" and "Localizar" in a row, for the screen's layout.
QHBoxLayout* CriarFiltroVendedorDia(QWidget* dono, QComboBox*& vendedor, QDateEdit*& dia, QPushButton*& localizar);
// A group box titled `titulo` holding `conteudo` alone.
QWidget* CriarGrupo(const QString& titulo, QWidget* conteudo, QWidget* pai);

} // namespace orlavo::entregas
