#!/usr/bin/env python3
"""Lists the outside commands that the build, the tests and CI call.

Reads the shell scripts (tests/*.sh, tools/**/*.sh, .ci/run), the CMake
files (find_program, COMMAND) and the C++ tests' system()/popen() lines, and
prints one line per command: "command<TAB>file[,file...]". A command is a
word in command position (the start of a pipeline stage, after && || ; ( !
then do else, and the command that xargs, env, timeout, exec and sudo run);
shell keywords and builtins, the scripts' own functions, variables and
paths (build/vespera, "$BIN/...") are not outside commands.

Heuristic by design: it reads the scripts this project writes, not every
shell program. A word it takes for a command wrongly shows up as "not
named" in the test, where it is seen and the reader mended.
"""
import glob
import os
import re
import sys

KEYWORDS_AND_BUILTINS = {
    "if", "then", "else", "elif", "fi", "for", "while", "until", "do", "done",
    "case", "esac", "in", "function", "select", "time", "{", "}", "[[", "]]",
    "!", "set", "cd", "echo", "printf", "exit", "return", "local", "export",
    "read", "test", "[", "]", "true", "false", "shift", "trap", "wait",
    "source", ".", "eval", "unset", "declare", "break", "continue", "command",
    "type", "hash", "umask", "getopts", "let", "pushd", "popd", "kill",
    "exec", "readonly", "shopt", "ulimit", "builtin", "alias", "jobs", "fg",
    "bg", "disown", "mapfile", "readarray", "caller", "pwd", ":",
}
# Commands that run the command named after their own options.
RUNNERS = {"xargs", "env", "timeout", "exec", "sudo", "nice", "nohup", "xvfb-run", "command"}
SEPARATORS = {"|", "||", "&&", ";", "(", ")", "&", ";;", "|&", "\n", "{", "}", "!",
              "then", "do", "else", "elif", "if", "while", "until", "time"}
# Commands a called program runs in its turn: CPack's Debian generator
# needs file(1) and asks dpkg-shlibdeps for the package's dependencies;
# CMake runs the compiler, make and pkg-config.
IMPLIED = {
    "cpack": ["file", "dpkg-shlibdeps"],
    "cmake": ["make", "cc", "c++", "pkg-config"],
}
COMMAND_WORD = re.compile(r"^[A-Za-z][A-Za-z0-9+._-]*$")
ASSIGNMENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*=")


def strip_heredocs(text):
    """Drops the bodies of here-documents (Python, JSON, key scripts)."""
    out, end = [], None
    for line in text.splitlines():
        if end is not None:
            if line.strip() == end:
                end = None
            continue
        out.append(line)
        m = re.search(r"<<-?\s*['\"]?([A-Za-z_][A-Za-z0-9_]*)['\"]?", line)
        if m and "<<<" not in line:
            end = m.group(1)
    return "\n".join(out)


def inner_substitutions(word):
    """The texts of $( ... ) inside a word, outermost first."""
    found, i = [], 0
    while True:
        i = word.find("$(", i)
        if i < 0:
            return found
        if word.startswith("$((", i):  # arithmetic, not a command
            i += 3
            continue
        depth, j = 0, i + 1
        while j < len(word):
            if word[j] == "(":
                depth += 1
            elif word[j] == ")":
                depth -= 1
                if depth == 0:
                    break
            j += 1
        found.append(word[i + 2:j])
        i = j


def tokens_of(text):
    """Shell words and operators: quotes kept whole, $( ... ) kept inside
    its word, comments dropped, a newline an operator of its own."""
    toks, word, i, n = [], "", 0, len(text)
    has_word = False

    def flush():
        nonlocal word, has_word
        if has_word:
            toks.append(word)
        word, has_word = "", False

    while i < n:
        c = text[i]
        if c == "\\" and i + 1 < n:
            if text[i + 1] != "\n":
                word += text[i:i + 2]
                has_word = True
            i += 2
            continue
        if c == "#" and not has_word:
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c in "'\"":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if (c == '"' and text[j] == "\\") else 1
            word += text[i:j + 1]
            has_word = True
            i = j + 1
            continue
        if c == "$" and text.startswith("$(", i):
            depth, j = 0, i + 1
            while j < n:
                if text[j] == "(":
                    depth += 1
                elif text[j] == ")":
                    depth -= 1
                    if depth == 0:
                        break
                j += 1
            word += text[i:j + 1]
            has_word = True
            i = j + 1
            continue
        if c in " \t\r":
            flush()
            i += 1
            continue
        if c in "|&;()\n<>":
            flush()
            op = text[i:i + 2] if text[i:i + 2] in ("||", "&&", ";;", "|&", ">>", "<<", "&>", "2>") else c
            toks.append(op)
            i += len(op)
            continue
        word += c
        has_word = True
        i += 1
    flush()
    return toks


def shell_commands(text, functions):
    """Outside commands of one shell text (here-documents removed)."""
    found = set()
    toks = tokens_of(text)
    expect, runner, skip_next, case_state = True, None, False, []
    i = 0
    while i < len(toks):
        tok = toks[i]
        i += 1
        for inner in inner_substitutions(tok):
            found |= shell_commands(inner, functions)
        for inner in re.findall(r"`([^`]*)`", tok):
            found |= shell_commands(inner, functions)
        if tok in (">", ">>", "<", "<<", "&>", "2>"):
            skip_next = True  # the file a redirection names
            continue
        if skip_next:
            skip_next = False
            continue
        m = re.fullmatch(r"-DCMAKE_(?:C|CXX)_COMPILER=([A-Za-z][A-Za-z0-9+._-]*)", tok)
        if m:
            found.add(m.group(1))  # the compiler CMake is told to run
            continue
        if tok == "case":
            case_state.append("word")
            expect = False
            continue
        if case_state and case_state[-1] == "word":
            if tok == "in":
                case_state[-1] = "pattern"
            continue
        if case_state and tok == "esac":
            case_state.pop()
            expect = False
            continue
        if case_state and case_state[-1] == "pattern":
            if tok == ")":
                case_state[-1] = "body"
                expect, runner = True, None
            continue
        if case_state and case_state[-1] == "body" and tok == ";;":
            case_state[-1] = "pattern"
            continue
        if tok == "for":
            # for NAME in WORDS; do: nothing up to the do is a command
            while i < len(toks) and toks[i] != "do":
                i += 1
            continue
        if tok in SEPARATORS:
            expect, runner = True, None
            continue
        if not expect:
            continue
        if runner is not None and runner != "command":
            if runner == "env" and tok in ("-u", "--unset", "-C"):
                skip_next = True
                continue
            if tok.startswith("-") or ASSIGNMENT.match(tok) or re.fullmatch(r"[0-9.]+[smhd]?", tok):
                continue
        if ASSIGNMENT.match(tok):
            continue
        if tok == "$SUDO":
            runner = "sudo"
            continue
        if tok in KEYWORDS_AND_BUILTINS or tok in functions:
            if tok == "command":
                runner = "command"
            elif tok == "exec":
                runner = "exec"
            else:
                expect = tok in ("then", "do", "else", "!", "{", "time")
            continue
        if runner == "command" and tok.startswith("-"):
            expect = False  # command -v NAME: a lookup, not a call
            continue
        if re.fullmatch(r"/(usr/)?s?bin/[A-Za-z][A-Za-z0-9+._-]*", tok):
            tok = tok.rsplit("/", 1)[1]  # a system command named by its path
        if COMMAND_WORD.match(tok) and tok not in functions:
            found.add(tok)
            runner = tok if tok in RUNNERS else None
            expect = runner is not None
            continue
        expect = False
    return found


def shell_functions(text):
    return set(re.findall(r"^\s*(?:function\s+)?([A-Za-z_][A-Za-z0-9_-]*)\s*\(\)", text, re.M))


def cmake_commands(text):
    found = set()
    for m in re.finditer(r"find_program\(\s*\w+\s+(?:NAMES\s+)?([A-Za-z][\w.+-]*)", text):
        found.add(m.group(1))
    for m in re.finditer(r"\bCOMMAND\s+([A-Za-z][\w.+-]*)", text):
        found.add(m.group(1))
    return found


def cpp_commands(text, functions):
    found = set()
    for m in re.finditer(r"(?:system|popen)\(\s*\(?\s*((?:\"(?:[^\"\\]|\\.)*\"\s*|[A-Z_]+\s*)+)", text):
        literal = "".join(re.findall(r"\"((?:[^\"\\]|\\.)*)\"", m.group(1)))
        found |= shell_commands(literal.replace("\\\"", "\""), functions)
    return found


def main(root):
    uses = {}

    def note(cmds, path):
        for c in cmds:
            uses.setdefault(c, set()).add(os.path.relpath(path, root))

    scripts = glob.glob(os.path.join(root, "tests", "*.sh")) + \
        glob.glob(os.path.join(root, "tools", "**", "*.sh"), recursive=True) + \
        [os.path.join(root, ".ci", "run")]
    bodies = {p: strip_heredocs(open(p, encoding="utf-8").read()) for p in scripts}
    # Functions of every script: the tests source a shared helper.
    functions = set().union(*(shell_functions(b) for b in bodies.values()))
    for path, body in bodies.items():
        note(shell_commands(body, functions), path)
    cmake_files = [os.path.join(root, "CMakeLists.txt")] + \
        [p for d in ("tests", "tools", "bench") for p in
         glob.glob(os.path.join(root, d, "**", "CMakeLists.txt"), recursive=True)]
    for path in cmake_files:
        note(cmake_commands(open(path, encoding="utf-8").read()), path)
    for path in glob.glob(os.path.join(root, "tests", "*.cpp")) + glob.glob(os.path.join(root, "bench", "*.cpp")):
        note(cpp_commands(open(path, encoding="utf-8").read(), set()), path)
    for cmd, implied in IMPLIED.items():
        for path in sorted(uses.get(cmd, ())):
            note(implied, os.path.join(root, path) + " (" + cmd + ")")
    for cmd in sorted(uses):
        print(cmd + "\t" + ",".join(sorted(uses[cmd])))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
