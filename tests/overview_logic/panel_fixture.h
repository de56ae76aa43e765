#pragma once
// The interface fixture with the project's content and its texts in English,
// for the overview's panels tried on their own.
#include "engine/io/content_root.h"
#include "scripts/i18n.h"
#include "tests/support/test_support.h"
#include "tests/ui/ui_fixture.h"

namespace ovtest {

class PanelFixture : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    eng::ContentRoot::set_dir(test::content_dir());
    I18n::reset();
    I18n::set_lang("en", false);
  }
  void TearDown() override {
    UiFixture::TearDown();
    I18n::reset();
  }
};

}  // namespace ovtest
