// The advanced setting window: the report chains, the keyboard layout and the five pop-up key
// lists, each on one page of an outer tab strip; "Save Setup" writes all three into the
// programming image and its file.
#pragma once

#include "editors/keyboard/key_functions.h"
#include "shell/editor_window.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavolex {

class FrmAdvancedSetting : public EditorWindow {
public:
    FrmAdvancedSetting();

    // Pages of the outer strip.
    static constexpr int kChainPage = 0;
    static constexpr int kKeyboardPage = 1;
    static constexpr int kPopUpPage = 2;

    forms::TabStrip Tab_AdvancedOption{*this, "Tab_AdvancedOption"};

    // Report chains.
    forms::TabStrip Tab_Chain{*this, "Tab_Chain"};
    forms::Frame F_Chain{*this, "F_Chain"};

    // Keyboard layout.
    forms::TabStrip Tab_Keyboard{*this, "Tab_Keyboard"};
    forms::Image Image1{*this, "Image1"};
    forms::Image Image2{*this, "Image2"};
    forms::ControlArray<forms::Label> L_key{*this, "L_key", 1, 33};
    forms::ControlArray<forms::Label> L_key2{*this, "L_key2", 1, 69};
    forms::ComboBox Cmb_KeyList{*this, "Cmb_KeyList", -1, forms::ComboStyle::TypedText};
    forms::Label L_KeyList{*this, "L_KeyList"};
    forms::Label L_Preview{*this, "L_Preview"};
    forms::Label L_KeyAssignHelp{*this, "L_KeyAssignHelp"};
    forms::Button C_RestoreDefault{*this, "C_RestoreDefault"};
    forms::Button C_nuovi_default{*this, "C_nuovi_default"};

    // Pop-up key lists.
    forms::TabStrip SSTab1{*this, "SSTab1"};
    forms::ControlArray<forms::Button> C_RestoreDefaultPop{*this, "C_RestoreDefaultPop", 0, 4};

    // The chain box of report i of chain_reports().
    forms::CheckBox& chain_box(std::size_t i) { return *chain_boxes_.at(i); }
    // The box of pop-up list `page` (0..4) for the function of `code`.
    forms::CheckBox& popup_box(int page, std::uint8_t code);

    // Window data, read by the tests.
    std::uint8_t chain_corrente() const { return chain_corrente_; }
    const keyboard::KeyMap& key_number_of_position() const { return key_number_of_position_; }
    const keyboard::KeyMap& key_code_of_position() const { return key_code_of_position_; }
    // The label array of the keyboard loaded last (none before the key map is loaded).
    forms::ControlArray<forms::Label>* model_labels();

    // The assignment run by a click on key label `tasto` of the model's keyboard.
    void assegna_tasto_selezionato(std::uint8_t tasto);

protected:
    void load_step() override;
    void salva_step() override;
    forms::layout::Node layout() override;

private:
    void carica_chain(std::uint8_t chain);
    void carica_popup();
    void inizializza_tastiera();
    void applica_lingua_finestra();
    void assegna_Code_key(std::uint8_t code_key, int position, forms::Color colore_testo);
    void keep_keyboard_on_model();
    void restore_default_layout();
    void restore_default_popup(int page);
    void show_preview();

    std::vector<std::unique_ptr<forms::CheckBox>> chain_boxes_;
    // One array of five boxes (pages 0..4) per function of popup_functions().
    std::vector<std::unique_ptr<forms::ControlArray<forms::CheckBox>>> popup_boxes_;

    std::uint8_t chain_corrente_ = 0;
    int model_ = -1;  // the model whose keyboard was loaded; -1 before
    keyboard::KeyMap key_number_of_position_{};
    keyboard::KeyMap key_code_of_position_{};
};

// The keyboard pictures in the setup folder, drawn at build time.
inline constexpr char kKeyboardPictureKV40[] = "KeyboardKV40.gif";
inline constexpr char kKeyboardPictureKV60[] = "KeyboardKV60.gif";

}  // namespace tavolex
