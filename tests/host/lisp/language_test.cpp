// The LISP dialect: reader, evaluation, built-ins, error lines and the
// command line's echo.
#include <gtest/gtest.h>

#include <string>

#include "host/control.h"
#include "host/docs.h"
#include "host/lisp.h"

namespace {

// Feeds LISP source to the host's evaluator and compares the text, the journal and the transcript
// it leaves behind. The fixture resets the host and opens one drawing, because symbols live in a
// drawing, and then empties the transcript and the journal so that a test counts just its own
// output. Most checks go through run, which folds a value or an error into one string; tests of
// printed output or of several expressions in one source call the evaluator or the command line
// directly. Symbols last from one source to the next inside a test, so the order of the calls
// matters.
struct Lisp : ::testing::Test {
  void SetUp() override {
    host_reset();
    host_doc_open("Z:\\PRJ\\MODEL.dwg", nullptr);
    host_transcript_clear();
    host_journal_clear();
  }
  // Reset afterwards as well, so that the open drawing and its symbols do not reach the tests of
  // other suites in the same program.
  void TearDown() override { host_reset(); }
  // The value as the command line echoes it, or "ERROR: <message>".
  static std::string run(const std::string& src) {
    // Without this an older error could be taken for the one of this source. It also means that a
    // test must read the journal of one run before it starts the next.
    host_journal_clear();
    host_lisp_result r;
    host_lisp_eval(src, &r);
    if (r.status != RTNORM) {
      // With several failing expressions in one source the last message is the one returned. A "?"
      // means that the evaluation failed but journaled no error.
      auto errs = host_journal_of("lisp-error");
      return "ERROR: " + (errs.empty() ? std::string("?") : errs.back());
    }
    return r.text;
  }
};

// In the table of values echo is the whole text of the result; in the table of errors it is the
// message without the "ERROR: " that run puts in front.
struct eval_case {
  const char* src;
  const char* echo;
};

TEST_F(Lisp, EvaluatesTheDialect) {
  // The rows run in one drawing and see each other's symbols, so no row may set never-set, which a
  // later row expects to be unbound. Integers have 32 bits: 2147483647 plus 1 wraps to
  // -2147483648, while 3000000000 is too large to be read as one and becomes a real. The escape
  // \101 is octal for 65, the letter A. (eq '(1) '(1)) is nil because the two lists are separate
  // cells, though equal finds them the same.
  const eval_case cases[] = {
      // reader: numbers, strings and escapes, symbols, quote, dotted pairs, comments
      {"42", "42"},
      {"-7", "-7"},
      {"2.5", "2.5"},
      {".5", "0.5"},
      {"1e3", "1000.0"},
      {"3000000000", "3.0e+009"},
      {"\"a\\\"b\\\\c\\nd\\te\\101\"", "\"a\\\"b\\\\c\\nd\\teA\""},
      {"(strlen \"\\e\\r\")", "2"},
      {"'Abc", "ABC"},
      {"'(1 . 2)", "(1 . 2)"},
      {"'(1 2 . 3)", "(1 2 . 3)"},
      {"(quote (a \"b\" 1.0)) ; comment", "(A \"b\" 1.0)"},
      {";| block |; 5", "5"},
      {"nil", "nil"},
      {"'NIL", "nil"},
      {"t", "T"},
      // special forms
      {"(setq a 1 b (+ a 1))", "2"},
      {"(progn (setq x 3) (if (> x 2) \"big\" \"small\"))", "\"big\""},
      {"(if nil 1)", "nil"},
      {"(cond ((= 1 2) 'a) ((= 1 1) 'b) (t 'c))", "B"},
      {"(cond ((+ 1 2)))", "3"},
      {"(progn (setq i 0 s 0) (while (< i 5) (setq s (+ s i) i (1+ i))) s)", "10"},
      {"(progn (setq n 0) (repeat 4 (setq n (+ n 2))) n)", "8"},
      {"(progn (setq s 0) (foreach v '(1 2 3) (setq s (+ s v))) s)", "6"},
      {"(and 1 nil)", "nil"},
      {"(and 1 2)", "T"},
      {"(or nil 2)", "T"},
      {"(progn (defun sq (x) (* x x)) (sq 7))", "49"},
      {"(defun f2 (a / b) (setq b a) b)", "F2"},
      {"((lambda (x y) (+ x y)) 2 3)", "5"},
      {"(mapcar '(lambda (x) (* 2 x)) '(1 2 3))", "(2 4 6)"},
      {"(mapcar '+ '(1 2) '(10 20 30))", "(11 22)"},
      {"(apply '+ '(1 2 3))", "6"},
      // dynamic scoping: locals and parameters come back after the call
      {"(progn (setq v 'outer) (defun g (/ v) (setq v 'inner)) (g) v)", "OUTER"},
      // lists
      {"(car '(1 2))", "1"},
      {"(cdr '(1 2))", "(2)"},
      {"(cadr '(1 2 3))", "2"},
      {"(caddr '(1 2 3))", "3"},
      {"(cddr '(1 2 3))", "(3)"},
      {"(car nil)", "nil"},
      {"(cons 1 '(2))", "(1 2)"},
      {"(cons 1 2)", "(1 . 2)"},
      {"(append '(1) '(2 3) nil)", "(1 2 3)"},
      {"(reverse '(1 2 3))", "(3 2 1)"},
      {"(length '(1 2 3))", "3"},
      {"(nth 1 '(a b c))", "B"},
      {"(nth 5 '(a b c))", "nil"},
      {"(last '(1 2 3))", "3"},
      {"(member 2 '(1 2 3))", "(2 3)"},
      {"(assoc 8 '((0 . \"LINE\") (8 . \"0\")))", "(8 . \"0\")"},
      {"(assoc \"b\" '((\"a\" 1) (\"b\" 2)))", "(\"b\" 2)"},
      {"(subst 'x 2 '(1 2 3 2))", "(1 X 3 X)"},
      {"(list 1 (list 2 3))", "(1 (2 3))"},
      // arithmetic
      {"(+ 1 2 3)", "6"},
      {"(+ 1 2.0)", "3.0"},
      {"(- 10)", "-10"},
      {"(- 10 4 1)", "5"},
      {"(* 2 3.5)", "7.0"},
      {"(/ 7 2)", "3"},
      {"(/ 7 2.0)", "3.5"},
      {"(+ 2147483647 1)", "-2147483648"},
      {"(rem 7 3)", "1"},
      {"(rem 7.5 2)", "1.5"},
      {"(1+ 1)", "2"},
      {"(1- 1.5)", "0.5"},
      {"(abs -3)", "3"},
      {"(min 3 1 2)", "1"},
      {"(max 1 2.0)", "2.0"},
      {"(fix 3.9)", "3"},
      {"(fix -3.9)", "-3"},
      {"(float 2)", "2.0"},
      {"(sqrt 16)", "4.0"},
      {"(sin 0)", "0.0"},
      {"(cos 0)", "1.0"},
      {"(atan 1 1)", "0.785398"},
      {"(exp 0)", "1.0"},
      {"(log 1)", "0.0"},
      {"(expt 2 10)", "1024"},
      {"(expt 2.0 0.5)", "1.41421"},
      {"pi", "3.14159"},
      // comparisons and predicates
      {"(= 1 1.0)", "T"},
      {"(= \"a\" \"a\")", "T"},
      {"(/= 1 2)", "T"},
      {"(< 1 2 3)", "T"},
      {"(< 1 3 2)", "nil"},
      {"(>= 3 3 1)", "T"},
      {"(<= 1 1)", "T"},
      {"(> \"b\" \"a\")", "T"},
      {"(eq 'a 'a)", "T"},
      {"(eq '(1) '(1))", "nil"},
      {"(equal '(1 \"a\") '(1 \"a\"))", "T"},
      {"(equal 1.0 1.05 0.1)", "T"},
      {"(null nil)", "T"},
      {"(not 1)", "nil"},
      {"(atom '(1))", "nil"},
      {"(listp nil)", "T"},
      {"(numberp 1.5)", "T"},
      {"(minusp -1)", "T"},
      {"(zerop 0.0)", "T"},
      {"(boundp 'never-set)", "nil"},
      {"(progn (setq bb 1) (boundp 'bb))", "T"},
      {"(type 1)", "INT"},
      {"(type 1.0)", "REAL"},
      {"(type \"\")", "STR"},
      {"(type 'a)", "SYM"},
      {"(type '(1))", "LIST"},
      {"(type car)", "SUBR"},
      {"(progn (defun h () 1) (type h))", "USUBR"},
      {"(type nil)", "nil"},
      // strings
      {"(strcat \"ab\" \"cd\")", "\"abcd\""},
      {"(strlen \"abc\" \"de\")", "5"},
      {"(substr \"HELLO\" 2 3)", "\"ELL\""},
      {"(substr \"HELLO\" 4)", "\"LO\""},
      {"(substr \"HELLO\" 9)", "\"\""},
      {"(strcase \"aBc\")", "\"ABC\""},
      {"(strcase \"aBc\" t)", "\"abc\""},
      {"(itoa -12)", "\"-12\""},
      {"(atoi \"12abc\")", "12"},
      {"(atoi \"x\")", "0"},
      {"(atof \"2.5e1\")", "25.0"},
      {"(rtos 3.14159 2 2)", "\"3.14\""},
      {"(rtos 2 2 0)", "\"2\""},
      {"(rtos 1234.56 1 3)", "\"1.235E+03\""},
      {"(rtos 1.5)", "\"1.5000\""},
      {"(chr 65)", "\"A\""},
      {"(ascii \"A\")", "65"},
      {"(ascii \"\")", "0"},
      // printing: princ gives its argument back; (princ) gives no value
      {"(princ \"x\")", "\"x\""},
      {"(princ)", ""},
      {"(terpri)", "nil"},
      {"(prompt \"p\")", "nil"},
  };
  // The texts must match exactly, which also tells the number types apart: (/ 7 2) divides
  // integers and gives 3, (+ 1 2.0) turns real and gives 3.0. A wrong row does not stop the loop,
  // and its source is printed.
  for (const auto& c : cases) EXPECT_EQ(run(c.src), c.echo) << c.src;
}

TEST_F(Lisp, PrintingWritesTheCommandLineAndTheJournal) {
  // princ writes the text raw, prin1 keeps the quotes, print puts a line break before its value
  // and a blank after it, terpri writes a line break and prompt writes raw text. Joined in this
  // order they make the transcript expected below.
  host_lisp_eval("(princ \"a\\nb\") (prin1 \"q\") (print 1) (terpri) (prompt \"p\")");
  EXPECT_EQ(host_transcript(), "a\nb\"q\"\n1 \np");
  auto prints = host_journal_of("print");
  ASSERT_FALSE(prints.empty());
  // The journal holds the line break as a backslash and an n, so the entry stays on one line.
  EXPECT_EQ(prints[0], "a\\nb");
}

TEST_F(Lisp, ErrorsPrintTheHostLineAndAbortOnlyTheirExpression) {
  // The order counts here too: "(two 1 2 3)" uses the function defined in the row before it, whose
  // defun stays in force although the call after it failed. The last row recurses without end and
  // has to come back as a LISP error instead of exhausting the stack of the test program.
  const eval_case cases[] = {
      {"(foo 1)", "no function definition: FOO"},
      {"(strcat \"a\" 1)", "bad argument type: stringp 1"},
      {"(+ 1 \"a\")", "bad argument type: numberp \"a\""},
      {"(itoa 1.5)", "bad argument type: fixnump 1.5"},
      {"(car 1)", "bad argument type: listp 1"},
      {"(car)", "too few arguments"},
      {"(car '(1) '(2))", "too many arguments"},
      {"(progn (defun two (a b) a) (two 1))", "too few arguments"},
      {"(two 1 2 3)", "too many arguments"},
      {"(/ 1 0)", "divide by zero"},
      {"(sqrt -1)", "function undefined for argument: -1"},
      {"(1 2)", "bad function: 1"},
      {"(substr \"a\" 0)", "bad argument value: positive 0"},
      {"(length '(1 . 2))", "bad list: (1 . 2)"},
      {"(setq t 1)", "attempt to set a constant symbol: T"},
      {"(rtos 1.0 4)", "rtos mode 4 is not available in this build"},
      {"(load \"no/such/file\")", "LOAD failed: \"no/such/file\""},
      {"(progn (defun deep (n) (deep (1+ n))) (deep 0))", "stack overflow"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.src), std::string("ERROR: ") + c.echo) << c.src;

  // Unbalanced input; the expressions around it still run.
  host_transcript_clear();
  // A direct call of host_lisp_eval does not go through the clearing in run, and the last row of
  // the table has left its error in the journal.
  host_journal_clear();
  // The result is RTERROR even though the last expression succeeded; that q is 2 below shows that
  // reading went on after the stray parenthesis.
  EXPECT_EQ(host_lisp_eval("(setq p 1) ) (setq q 2)"), RTERROR);
  EXPECT_EQ(host_journal_of("lisp-error"), std::vector<std::string>{"extra right paren on input"});
  EXPECT_EQ(run("q"), "2");
  host_transcript_clear();
  host_journal_clear();
  // The one closing parenthesis belongs to (+ 1 2), so the setq around it is still open when the
  // input ends. The setq of r was complete and keeps its effect.
  EXPECT_EQ(host_lisp_eval("(setq r 3) (setq s (+ 1 2)"), RTERROR);
  EXPECT_EQ(host_journal_of("lisp-error"), std::vector<std::string>{"malformed list on input"});
  EXPECT_EQ(host_transcript(), "; error: malformed list on input\n");
  EXPECT_EQ(run("r"), "3");
  EXPECT_EQ(run("\"open"), "ERROR: malformed string on input");
  EXPECT_EQ(run("'(1 . 2 3)"), "ERROR: misplaced dot on input");
  // A dot before any element is no symbol: "(a . (. b))" would print as
  // "(A . B)" otherwise.
  EXPECT_EQ(run("'(. 2)"), "ERROR: misplaced dot on input");
  // rfind with position 0 can match only at the very start, so this checks the prefix and leaves
  // the wording of the message open.
  EXPECT_EQ(run("'(a (. b))").rfind("ERROR:", 0), 0u);
  // A list after the dot becomes the tail of the outer list, so the cells are A, then B with the
  // tail C, and they print with one dot.
  EXPECT_EQ(run("'(a . (b . c))"), "(A B . C)");

  // A failed expression's bindings of a function call are undone.
  run("(setq w 'kept) (defun bad (/ w) (setq w 1) (car w))");
  // The message shows 1, so the local w was in force when car failed; the next check finds the
  // outer value back in place.
  EXPECT_EQ(run("(bad)"), "ERROR: bad argument type: listp 1");
  EXPECT_EQ(run("w"), "KEPT");
}

TEST_F(Lisp, ErrorLineStartsOnANewLine) {
  host_lisp_eval("(princ \"partial\") (car 1)");
  // The printed text left the line unfinished, so a line break goes in before the error. At the
  // start of a line none is added, as the unclosed list in the test above shows.
  EXPECT_EQ(host_transcript(), "partial\n; error: bad argument type: listp 1\n");
}

TEST_F(Lisp, EachTopLevelExpressionIsJournaled) {
  host_lisp_eval("(setq a 1)\n  (+ a 1) ; note");
  // An entry is the source text of one expression, without the blanks between expressions and
  // without the comment.
  EXPECT_EQ(host_journal_of("lisp"), (std::vector<std::string>{"(setq a 1)", "(+ a 1)"}));
}

TEST_F(Lisp, LargeStructuresDoNotExhaustTheStack) {
  EXPECT_EQ(run("(progn (setq l nil) (repeat 200000 (setq l (cons 1 l))) (length l))"), "200000");
  // The progn ends in 1 so that the list nested 100000 deep is not itself the result and need not
  // be printed.
  EXPECT_EQ(run("(progn (setq n nil) (repeat 100000 (setq n (list n))) 1)"), "1");
  // Setting both symbols to nil lets go of the long list and the deep one; work that took a stack
  // frame for each level would fail here.
  run("(setq l nil n nil)");
  std::string deep(5000, '(');
  // These 5000 parentheses are also unclosed, but the depth limit is what gets reported.
  EXPECT_EQ(run("'" + deep), "ERROR: malformed list on input: nested more than 1000 levels deep");
}

// A refused expression runs no part of itself: the reader passes over it to
// its end, reports once, and the expressions after it run.
TEST_F(Lisp, ARefusedExpressionIsSkippedWhole) {
  // Wraps inner in n progn forms: nested(2, "7") gives "(progn (progn 7))". The result has the
  // value of inner, so a run shows whether the innermost part was evaluated.
  auto nested = [](int n, const std::string& inner) {
    std::string s;
    for (int i = 0; i < n; i++) s += "(progn ";
    s += inner;
    s += std::string((size_t)n, ')');
    return s;
  };
  // The sources are built at run time, so the rows own their strings, which the pointers of
  // eval_case would not. The third row hides parentheses in a string and in a comment, where they
  // must not count towards the end of the skipped expression. In the last two rows the misplaced
  // dot comes after a complete princ, so evaluating before the whole expression is read would
  // print INNER.
  const struct {
    std::string src;
    std::string error;
  } cases[] = {
      {nested(1001, "(princ \"INNER\")"), "malformed list on input: nested more than 1000 levels deep"},
      {nested(100000, "(princ \"INNER\")"), "malformed list on input: nested more than 1000 levels deep"},
      {"'" + nested(1001, "\")(\" ;)\n(princ \"INNER\")"), "malformed list on input: nested more than 1000 levels deep"},
      {"(progn (princ \"INNER\") (a . b c) (princ \"INNER\"))", "misplaced dot on input"},
      {"(progn (princ \"INNER\") (list (. b)) (princ \"INNER\"))", "misplaced dot on input"},
  };
  for (const auto& c : cases) {
    host_transcript_clear();
    host_journal_clear();
    // Just 60 characters of the source go into a failure message, as 100000 levels at 8 characters
    // each make about 800000.
    EXPECT_EQ(host_lisp_eval(c.src + " (princ \"AFTER\")"), RTERROR) << c.src.substr(0, 60);
    EXPECT_EQ(host_journal_of("lisp-error"), std::vector<std::string>{c.error}) << c.src.substr(0, 60);
    // The exact match proves two things at once: INNER was not printed, and AFTER was printed
    // once, following the error line.
    EXPECT_EQ(host_transcript(), "; error: " + c.error + "\nAFTER") << c.src.substr(0, 60);
  }
  // Exactly 1000 levels are still accepted, one fewer than in the refused row above.
  EXPECT_EQ(run(nested(1000, "7")), "7");
}

TEST_F(Lisp, SymbolsBelongToTheirDrawing) {
  run("(setq who \"model\")");
  // The opened drawing becomes the current one, so the next run looks for who there and finds it
  // unbound.
  host_doc* other = host_doc_open("Z:\\PRJ\\OTHER.dwg", nullptr);
  EXPECT_EQ(run("who"), "nil");
  run("(setq who \"other\")");
  host_doc_switch(host_doc_find("MODEL.dwg"));
  EXPECT_EQ(run("who"), "\"model\"");
  host_doc_switch(other);
  EXPECT_EQ(run("who"), "\"other\"");
}

TEST_F(Lisp, SystemVariablesThroughGetvarAndSetvar) {
  EXPECT_EQ(run("(getvar \"osmode\")"), "4133");
  // setvar gives back the new value, and the lower-case name read above means the same variable.
  // The journal is checked before the next run clears it.
  EXPECT_EQ(run("(setvar \"OSMODE\" 0)"), "0");
  EXPECT_EQ(host_journal_of("setvar"), std::vector<std::string>{"OSMODE 0"});
  EXPECT_EQ(run("(getvar \"OSMODE\")"), "0");
  EXPECT_EQ(run("(getvar \"DWGNAME\")"), "\"MODEL.dwg\"");
  EXPECT_EQ(run("(getvar \"NOSUCHVAR\")"), "nil");
  // Reading an unknown name is just nil, but setting one is an error. The same message covers the
  // read-only DWGPREFIX and a text given to the integer OSMODE.
  EXPECT_EQ(run("(setvar \"NOSUCHVAR\" 1)"), "ERROR: variable setting rejected: \"NOSUCHVAR\" 1");
  EXPECT_EQ(run("(setvar \"DWGPREFIX\" \"C:\")"), "ERROR: variable setting rejected: \"DWGPREFIX\" \"C:\"");
  EXPECT_EQ(run("(setvar \"OSMODE\" \"x\")"), "ERROR: variable setting rejected: \"OSMODE\" \"x\"");
}

TEST_F(Lisp, TheCommandLineEchoesValuesAndRunsCommands) {
  host_lisp_command_fn saved = host_lisp_command_handler();
  // With no handler a name that is no LISP command ends as an unknown command. The handler
  // outlives this test, so it is put back below; the checks between are EXPECTs, which do not
  // leave the test early.
  host_lisp_set_command_handler(nullptr);
  host_lisp_command_line("(+ 1 2)");
  host_lisp_command_line("(princ)");
  host_lisp_command_line("(princ \"abc\")");
  host_lisp_command_line("(defun c:hello () (princ \"hi\") (princ))");
  host_lisp_command_line("HELLO");
  host_lisp_command_line("!pi");
  EXPECT_EQ(host_lisp_command_line("nosuch"), RTERROR);
  // Piece by piece: 3, nothing for (princ), abc printed and then echoed in quotes, the name from
  // defun, hi with no line break because c:hello ends in (princ), pi, and the unknown command.
  // That line shows the name in capitals, while the journal keeps it as typed.
  EXPECT_EQ(host_transcript(), "3\nabc\"abc\"\nC:HELLO\nhi3.14159\nUnknown command \"NOSUCH\".\n");
  EXPECT_EQ(host_journal_of("unsupported"), std::vector<std::string>{"command nosuch"});
  host_lisp_set_command_handler(saved);

  // Counts what is still open at the end of the input: two lists here, none in the next line,
  // where the parentheses in the string and the comment are passed over, and a list plus an
  // unclosed string in the last.
  EXPECT_EQ(host_lisp_input_depth("(a (b"), 2);
  EXPECT_EQ(host_lisp_input_depth("(a \"(\" ; (\n)"), 0);
  EXPECT_EQ(host_lisp_input_depth("(a \"b"), 2);
}

}  // namespace
