// Plug-ins and documents: loading, the message protocol with the drawing that
// is current at each message, switching and closing, per-drawing slots and
// close requests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/control.h"
#include "host/docs.h"
#include "host/lisp.h"
#include "host/rx.h"
#include "test_paths.h"

namespace {

std::string plugin_path() {
#if ZT_HOST_PLATFORM == 2
  return std::string(ZT_TEST_BIN_DIR) + "/testplugin.zrx";
#else
  return std::string(ZT_TEST_BIN_DIR) + "/testplugin.arx";
#endif
}

struct Documents : ::testing::Test {
  void SetUp() override { host_reset(); }
  void TearDown() override { host_reset(); }
};

TEST_F(Documents, ThePluginGetsTheMessagesInOrderWithTheRightDrawingCurrent) {
  std::string err;
  ASSERT_EQ(host_app_load(plugin_path(), &err), 0) << err;
  host_doc* a = host_doc_open("Z:\\PRJ\\A.dwg", &err);
  host_doc* b = host_doc_open("Z:\\PRJ\\B.dwg", &err);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(host_doc_current(), b);
  EXPECT_EQ(host_doc_switch(a), RTNORM);
  host_lisp_result r;
  host_lisp_eval("(testfn \"ABC\" 3)", &r);
  EXPECT_EQ(r.text, "\"ABCABCABC\"");
  EXPECT_EQ(host_doc_close(b), RTNORM);  // not current: made current for its message
  EXPECT_EQ(host_doc_current(), a);
  host_doc_close_all();
  host_app_unload_all();
  EXPECT_EQ(host_journal_of("testplugin"), (std::vector<std::string>{
                                               "kInitAppMsg ?",
                                               "kLoadDwgMsg A.dwg",
                                               "kLoadDwgMsg B.dwg",
                                               "kInvkSubrMsg code 0 A.dwg",
                                               "kUnloadDwgMsg B.dwg",
                                               "kUnloadDwgMsg A.dwg",
                                               "kUnloadAppMsg ?",
                                           }));
  EXPECT_EQ(host_journal_of("rx"), (std::vector<std::string>{"unlock testplugin" +
                                                                 plugin_path().substr(plugin_path().rfind('.')),
                                                             "mdiaware testplugin" +
                                                                 plugin_path().substr(plugin_path().rfind('.'))}));
  auto msgs = host_journal_of("msg");
  ASSERT_EQ(msgs.size(), 7u);
  EXPECT_EQ(msgs[0], "kInitAppMsg");
  EXPECT_EQ(msgs[4], "kUnloadDwgMsg B.dwg");
}

TEST_F(Documents, AnAppLoadedLateGetsLoadDwgForEveryOpenDrawing) {
  host_doc* a = host_doc_open("Z:\\PRJ\\A.dwg", nullptr);
  host_doc_open("Z:\\PRJ\\B.dwg", nullptr);
  host_doc_switch(a);
  std::string err;
  ASSERT_EQ(host_app_load(plugin_path(), &err), 0) << err;
  EXPECT_EQ(host_journal_of("testplugin"),
            (std::vector<std::string>{"kInitAppMsg A.dwg", "kLoadDwgMsg A.dwg", "kLoadDwgMsg B.dwg"}));
  EXPECT_EQ(host_doc_current(), a);  // the drawing current before stays current
  EXPECT_TRUE(host_lisp_is_registered("testfn"));
}

TEST_F(Documents, LoadFailuresAreReported) {
  std::string err;
  EXPECT_EQ(host_app_load("/no/such/plugin.arx", &err), -1);
  EXPECT_NE(err.find("cannot load /no/such/plugin.arx"), std::string::npos);
  // A shared library without the entry point of the profile.
#if defined(_WIN32)
  std::string lib = std::string(ZT_TEST_BIN_DIR) + "/zt_host.dll";
#else
  std::string lib = std::string(ZT_TEST_BIN_DIR) + "/libzt_host.so";
#endif
  EXPECT_EQ(host_app_load(lib, &err), -1);
  EXPECT_NE(err.find("has no entry point"), std::string::npos) << err;
  EXPECT_TRUE(host_apps().empty());
}

TEST_F(Documents, NamesFoldersAndLookups) {
  host_doc* d = host_doc_open("C:\\Projects\\P1\\Model", nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(host_doc_win_path(d), "C:\\Projects\\P1\\Model.dwg");
  EXPECT_EQ(host_doc_name(d), "Model.dwg");
  EXPECT_EQ(host_doc_prefix(d), "C:\\Projects\\P1\\");
  EXPECT_EQ(host_sysvar_text(d, "DWGNAME"), "Model.dwg");
  EXPECT_EQ(host_sysvar_text(d, "DWGPREFIX"), "C:\\Projects\\P1\\");
  EXPECT_EQ(host_doc_find("model.DWG"), d);
  EXPECT_EQ(host_doc_find("MODEL"), d);
  EXPECT_EQ(host_doc_find("c:\\projects\\p1\\model.dwg"), d);
  EXPECT_EQ(host_doc_find("other"), nullptr);
  // Opening the same drawing again gives the open one.
  EXPECT_EQ(host_doc_open("C:\\PROJECTS\\P1\\MODEL.DWG", nullptr), d);
  EXPECT_EQ(host_docs().size(), 1u);
  // A local path becomes a Windows path whose DWGNAME ends in .dwg.
  host_doc* l = host_doc_open("/tmp/zt-docs-test/plan.dxf", nullptr);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(host_doc_name(l), "plan.dwg");
#if defined(_WIN32)
  // The local path is a Windows path already (on the current drive).
  std::string f = host_doc_file(l);
  EXPECT_EQ(f.substr(1), ":\\tmp\\zt-docs-test\\plan.dxf") << f;
#else
  EXPECT_EQ(host_doc_file(l), "/tmp/zt-docs-test/plan.dxf");
#endif
}

TEST_F(Documents, ClosingTheCurrentDrawingMakesTheLastOpenedOneCurrent) {
  host_doc* a = host_doc_open("Z:\\P\\A.dwg", nullptr);
  host_doc* b = host_doc_open("Z:\\P\\B.dwg", nullptr);
  host_doc* c = host_doc_open("Z:\\P\\C.dwg", nullptr);
  host_doc_switch(b);
  host_doc_close(b);
  EXPECT_EQ(host_doc_current(), c);
  host_doc_close(c);
  EXPECT_EQ(host_doc_current(), a);
  host_doc_close(a);
  EXPECT_EQ(host_doc_current(), nullptr);
  EXPECT_EQ(host_doc_close(a), RTERROR);  // already closed
}

int slot_made = 0, slot_freed = 0;
void* make_slot(host_doc*) {
  slot_made++;
  return new int(7);
}
void free_slot(host_doc*, void* p) {
  slot_freed++;
  delete (int*)p;
}

TEST_F(Documents, SlotsAreMadeOnFirstUseAndFreedOnClose) {
  int s = host_doc_slot_register("documents-test", make_slot, free_slot);
  EXPECT_EQ(host_doc_slot_register("documents-test", make_slot, free_slot), s);
  slot_made = slot_freed = 0;
  host_doc* a = host_doc_open("Z:\\P\\A.dwg", nullptr);
  EXPECT_EQ(slot_made, 0);
  int* v = (int*)host_doc_slot(a, s);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(*v, 7);
  EXPECT_EQ(host_doc_slot(a, s), v);
  EXPECT_EQ(slot_made, 1);
  EXPECT_EQ(host_doc_slot(a, s + 100), nullptr);
  host_doc_close(a);
  EXPECT_EQ(slot_freed, 1);
}

TEST_F(Documents, ACloseRequestIsCarriedOutWhenTheLispCallReturns) {
  host_doc* a = host_doc_open("Z:\\P\\A.dwg", nullptr);
  host_doc* b = host_doc_open("Z:\\P\\B.dwg", nullptr);
  host_lisp_result r;
  host_lisp_eval("(progn (zthost-close) (length (zthost-drawings)))", &r);
  EXPECT_EQ(r.text, "2");  // still open during the expression
  EXPECT_EQ(host_docs(), std::vector<host_doc*>{a});
  host_doc_request_close(a);
  EXPECT_TRUE(host_doc_close_requested(a));
  host_doc_process_close_requests();
  EXPECT_TRUE(host_docs().empty());
  (void)b;
}

TEST_F(Documents, MissingOrUnreadableDrawingFiles) {
  // Without drawing-file I/O an existing file opens as an empty drawing and
  // says so; saving is refused.
  host_doc_load_fn saved_load;
  host_doc_save_fn saved_save;
  host_doc_file_io(&saved_load, &saved_save);
  host_doc_set_file_io(nullptr, nullptr);
  std::string dir = zt_test_temp_dir("docs-files");
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir + "/exists.dxf").close();
  host_doc* d = host_doc_open(dir + "/exists.dxf", nullptr);
  ASSERT_NE(d, nullptr);
  // The journal escapes the backslashes of a Windows temporary folder.
  EXPECT_EQ(host_journal_of("unsupported"),
            std::vector<std::string>{"drawing file " + host_journal_escape(dir + "/exists.dxf")});
  std::string err;
  EXPECT_EQ(host_doc_save(d, "", &err), RTERROR);
  EXPECT_EQ(err, "saving drawings is not available in this build");

  host_doc_set_file_io([](host_doc*, const std::string&, std::string* e) {
        *e = "bad header";
        return RTERROR;
      },
      [](host_doc*, const std::string&, std::string*) { return RTNORM; });
  host_doc_close(d);
  EXPECT_EQ(host_doc_open(dir + "/exists.dxf", &err), nullptr);
  EXPECT_NE(err.find("bad header"), std::string::npos);
  // A missing file is a new empty drawing; saving under a new name renames it.
  host_doc* n = host_doc_open(dir + "/new.dxf", &err);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(host_doc_save(n, "C:\\elsewhere\\RENAMED.dwg", &err), RTNORM);
  EXPECT_EQ(host_doc_name(n), "RENAMED.dwg");
  EXPECT_EQ(host_doc_prefix(n), "C:\\elsewhere\\");
  // A drive that is mapped to no folder here cannot take it.
  EXPECT_EQ(host_doc_save(n, "Q:\\X.dwg", &err), RTERROR);
  EXPECT_EQ(err, "no folder here for the drawing Q:\\X.dwg");
  EXPECT_EQ(host_doc_name(n), "RENAMED.dwg");
  host_doc_set_file_io(saved_load, saved_save);
}

}  // namespace
