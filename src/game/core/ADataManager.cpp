/*
 * Gives saved values a namespace inside the shared PrefStore: each keyed call passes its key
 * through GetKey before it reaches the store. JSON is kept as text and checked on reading; a value
 * that does not parse is moved aside by SetAside, so the caller gets its default and the old
 * content is not lost at the first failure.
 */
#include "game/core/ADataManager.h"

#include <type_traits>
#include <variant>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"

engine::PrefStore& ADataManager::Store() const
{
    // Dereferenced without a check: the component must belong to a scene whose context already
    // holds a PrefStore.
    return *GetScene()->GetContext().Get<engine::PrefStore>();
}

std::string ADataManager::GetKey(std::string_view key) const
{
    // With prefix "p_" and version 2, "gold" is stored as "p_gold2". Changing either part makes
    // earlier values unreachable under the new key without deleting them.
    return _prefix + std::string(key) + std::to_string(_version);
}

bool ADataManager::HasKey(std::string_view key) const
{
    return Store().HasKey(GetKey(key));
}

void ADataManager::DeleteKey(std::string_view key)
{
    Store().DeleteKey(GetKey(key));
}

void ADataManager::DeleteAll(bool forceDeletion)
{
    // This bypasses GetKey, so it is not limited to this manager's prefix and version. Without
    // forceDeletion the call does nothing.
    if (forceDeletion) Store().DeleteAll();
}

void ADataManager::ForceSave()
{
    // The setters here do not call Save themselves.
    Store().Save();
}

int ADataManager::GetInt(std::string_view key, int defaultValue) const
{
    return Store().GetInt(GetKey(key), defaultValue);
}

void ADataManager::SetInt(std::string_view key, int value)
{
    Store().SetInt(GetKey(key), value);
}

bool ADataManager::GetBool(std::string_view key, bool defaultValue) const
{
    // Only a stored 1 reads as true; any other number, such as 2, reads as false.
    return Store().GetInt(GetKey(key), defaultValue ? 1 : 0) == 1;
}

void ADataManager::SetBool(std::string_view key, bool value)
{
    Store().SetInt(GetKey(key), value ? 1 : 0);
}

float ADataManager::GetFloat(std::string_view key, float defaultValue) const
{
    return Store().GetFloat(GetKey(key), defaultValue);
}

void ADataManager::SetFloat(std::string_view key, float value)
{
    Store().SetFloat(GetKey(key), value);
}

std::string ADataManager::GetString(std::string_view key, std::string_view value) const
{
    return Store().GetString(GetKey(key), value);
}

void ADataManager::SetString(std::string_view key, std::string value)
{
    Store().SetString(GetKey(key), std::move(value));
}

// Not a pure query: a value that fails the check is removed from its key, so the next call returns
// false at the first test without logging again.
bool ADataManager::HasJson(std::string_view key)
{
    const std::string stored = GetKey(key);
    engine::PrefStore& store = Store();
    if (!store.HasKey(stored)) return false;
    if (nlohmann::ordered_json::accept(store.GetString(stored))) return true;
    SetAside(key);
    return false;
}

// The stored value in its text form, whatever its type: an int or a float where JSON text belongs
// is kept as its digits.
static std::string StoredText(const engine::PrefValue& value)
{
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return v;
            else
                return fmt::format("{}", v);
        },
        value);
}

static const char* TypeName(const engine::PrefValue& value)
{
    return std::holds_alternative<int>(value) ? "an int" : std::holds_alternative<float>(value) ? "a float" : "text";
}

void ADataManager::SetAside(std::string_view key)
{
    const std::string stored = GetKey(key);
    engine::PrefStore& store = Store();
    const engine::PrefValue* value = store.Find(stored);
    if (!value) return;
    const std::string backup = stored + ".corrupt";
    // The first backup wins: a later unreadable value under the same key is logged and then
    // dropped, so it cannot overwrite the earlier copy.
    if (store.HasKey(backup)) {
        engine::log::Error("saved value {} ({}) cannot be read; an earlier copy is already kept under {}; reading the "
                           "default",
                           stored, TypeName(*value), backup);
    } else {
        engine::log::Error("saved value {} ({}) cannot be read; kept under {}; reading the default", stored,
                           TypeName(*value), backup);
        store.SetString(backup, StoredText(*value));
    }
    // Deleted last, because value points at the store's entry and is read for the log and the copy
    // above.
    store.DeleteKey(stored);
}

nlohmann::ordered_json ADataManager::ReadJson(std::string_view key, std::string_view defaultText)
{
    if (HasJson(key)) return nlohmann::ordered_json::parse(Store().GetString(GetKey(key)));
    // With exceptions turned off, a default text that is not valid JSON yields a discarded value
    // instead of throwing, so callers can test is_discarded().
    return nlohmann::ordered_json::parse(defaultText, nullptr, false);
}

void ADataManager::WriteJson(std::string_view key, const nlohmann::ordered_json& value)
{
    // dump() throws on strings that are not valid UTF-8; this happens before SetString runs, so
    // the previously stored text stays.
    Store().SetString(GetKey(key), value.dump());
}
