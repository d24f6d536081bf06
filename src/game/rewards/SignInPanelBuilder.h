#pragma once

#include <optional>
#include <string>

#include "game/data/ContentTables.h"

namespace engine {
class GameObject;
}  // namespace engine
class MenuWidgets;
class SignInController;

// Builds the sign-in panel in the 1248 x 2688 reference layout, inactive, with its controller's
// fields filled (the table's text is the caller's: the controller reads it at Init):
//   SignInPanel
//     Backdrop
//     Card: tTitle, _btnClose ("X"), tItems (_itemNode: a grid of four columns that the controller
//           fills with one day item per table row), _btnClick, _btnMultiClick (video mark)
//     nativeRect (the native ad's frame, below the card)
//     Templates (inactive): SignInItem (tDay, iReward0/1 with tReward0/1, _objSelect, _objSign)
// The back key closes the panel as its close button does.
class SignInPanelBuilder {
public:
    static SignInController* Build(engine::GameObject& canvas, MenuWidgets& widgets, std::string tableText,
                                   std::string tableName, const std::optional<ContentTables::SignInSettings>& settings);
};
