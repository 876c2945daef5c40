/*
 * Runs the owner's callback, if one is set, before the list opens.
 */
#include "gui/ModelComboBox.h"

namespace tessaline::gui {

ModelComboBox::ModelComboBox(QWidget* parent) : QComboBox(parent) {}

void ModelComboBox::showPopup() {
    if (beforePopup_) beforePopup_();
    QComboBox::showPopup();
}

}  // namespace tessaline::gui
