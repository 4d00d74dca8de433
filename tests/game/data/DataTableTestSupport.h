#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/ContentPaths.h"
#include "engine/io/Resources.h"
#include "game/data/DataTable.h"
#include "tests/support/EngineTest.h"

namespace data_test {

// Serves `text` as the table resource "Assetbundle/DataTable/<file>", in place of any file on disk.
inline void ServeTableText(const std::string& file, std::string text) {
    engine::Resources::Register<engine::TextAsset>("Assetbundle/DataTable/" + file, [file, text = std::move(text)] {
        auto t = std::make_shared<engine::TextAsset>();
        t->name = file;
        t->path = "Assetbundle/DataTable/" + file;
        t->text = text;
        return t;
    });
}

// Tables read from a content folder of the test's choosing; every table forgotten afterwards.
class TableTest : public ::testing::Test {
protected:
    explicit TableTest(std::string contentDir) : contentDir_(std::move(contentDir)) {}
    void SetUp() override {
        engine::SetContentDirectory(contentDir_);
        engine::Resources::Clear();
        game::DataTable::Clear();
    }
    void TearDown() override {
        game::DataTable::Clear();
        engine::Resources::Clear();
        engine::SetContentDirectory(testing_support::SourceContentDir());
    }

    static void UseText(const std::string& file, std::string text) { ServeTableText(file, std::move(text)); }

    // The message of the ContentError `f` throws; fails the test when it throws nothing.
    template <class F>
    static std::string ContentErrorOf(F&& f) {
        try {
            f();
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        ADD_FAILURE() << "no ContentError";
        return {};
    }

private:
    std::string contentDir_;
};

inline std::string FixtureDir() { return std::string(TORVANE_SOURCE_DIR) + "/tests/data/datatable"; }

}  // namespace data_test
