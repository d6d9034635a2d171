#!/usr/bin/env python3
"""Refuses the coroutine forms that GCC 12 compiles wrongly.

GCC 12 destroys some temporaries twice when they live across a suspension:
a lambda whose captures have destructors, a braced aggregate, a bare `{}` for
an aggregate parameter, a defaulted `= {}` aggregate parameter of a
coroutine, and the value of a conditional (`a ? b : c`) that is not one of
two lvalues. The safe form is always the same: name the value in a local first
and move it in. This check matches text, so it also refuses harmless cases of
the same shape (a lambda without captures, a `{}` for a class with a
constructor); those are mended the same way.

Refused:
  - a `{` anywhere inside a `co_await` expression (lambda bodies, braced
    initializers, `{}` arguments), and a conditional (`?`) there;
  - a `{` inside the argument list of a call to a coroutine of the project
    (a function whose definition uses co_await, co_return or co_yield);
  - a `= {}` or `= Type{...}` default on a parameter of such a coroutine.

A line that shows a wrong form on purpose (the test of the forms themselves)
carries the comment "check_coroutines: allow".

Usage: check_coroutines.py [folder ...]   (default: src tests tools)
Exit status 1 with "file:line: reason" lines when something is refused.
"""
import os
import re
import sys

ALLOW = 'check_coroutines: ' + 'allow'
EXTENSIONS = ('.cpp', '.h', '.hpp', '.cc')
IDENT = re.compile(r'[A-Za-z_]\w*')


def strip(text):
    """Blanks comments and the contents of string and character literals,
    keeping every newline so that offsets map to the same lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(')' + m.group(1) + '"', i + m.end())
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + re.sub(r'[^\n]', ' ', text[i + 2:end]))
            i = end
        elif c in '"\'':
            # A digit separator (1'000) is not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum():
                out.append(' ')
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n)
            out.append(c + re.sub(r'[^\n]', ' ', text[i + 1:j - 1]) + c)
            i = j
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def match_close(text, i, open_ch, close_ch):
    """Index just past the bracket that closes the one at i."""
    depth = 0
    for j in range(i, len(text)):
        if text[j] == open_ch:
            depth += 1
        elif text[j] == close_ch:
            depth -= 1
            if depth == 0:
                return j + 1
    return len(text)


def skip_angles(text, i):
    """Index just past the template argument list that starts at text[i] == '<'."""
    depth = 0
    for j in range(i, len(text)):
        if text[j] == '<':
            depth += 1
        elif text[j] == '>':
            depth -= 1
            if depth == 0:
                return j + 1
        elif text[j] in ';{}':
            return j
    return len(text)


TASK = re.compile(r'\bQCoro::Task\s*<')
NAME_AFTER_TASK = re.compile(r'\s*((?:[A-Za-z_]\w*\s*::\s*)*~?[A-Za-z_]\w*)\s*\(')
CO_KEYWORD = re.compile(r'\bco_(?:await|return|yield)\b')


def declarations(text):
    """(name, qualified name, start of parameter list, end of parameter list,
    body or None) of every function declared to return a QCoro task."""
    found = []
    for m in TASK.finditer(text):
        after = skip_angles(text, m.end() - 1)
        nm = NAME_AFTER_TASK.match(text, after)
        if not nm:
            continue
        qualified = re.sub(r'\s+', '', nm.group(1))
        params_start = nm.end() - 1
        params_end = match_close(text, params_start, '(', ')')
        # What follows the parameters: a body, a declaration's end, or an
        # initialiser/qualifiers before either.
        k = params_end
        while k < len(text) and text[k] not in ';{=':
            k += 1
        body = None
        if k < len(text) and text[k] == '{':
            body = (k, match_close(text, k, '{', '}'))
        found.append((qualified.split('::')[-1], qualified, params_start, params_end, body))
    return found


def expression_end(text, i):
    """End of the expression that starts at i: the first `;` or `,` at its own
    depth, or a closing bracket that it did not open."""
    depth = 0
    for j in range(i, len(text)):
        ch = text[j]
        if ch in '([{':
            depth += 1
        elif ch in ')]}':
            if depth == 0:
                return j
            depth -= 1
        elif ch in ';,' and depth == 0:
            return j
    return len(text)


KEYWORDS = {'return', 'co_return', 'co_await', 'co_yield', 'new', 'delete', 'else', 'case', 'throw',
            'if', 'while', 'for', 'switch', 'catch', 'sizeof', 'decltype', 'not', 'and', 'or', 'emit',
            'Q_EMIT', 'goto', 'do', 'typename', 'using', 'operator'}
PLAIN_DECLARATION = re.compile(
    r'(?:^|[;{}]|\bpublic:|\bprivate:|\bprotected:)\s*(?:template\s*<[^;{}]*?>\s*)?'
    r'((?:[A-Za-z_][\w:]*(?:<[^;{}()]*?>)?[\s*&]+)+)((?:[A-Za-z_]\w*::)*)([A-Za-z_]\w*)\s*\(',
    re.M)


def plain_names(text):
    """Names of functions declared or defined with a return type other than a
    QCoro task (a call of one of these names is not a coroutine call)."""
    names = set()
    for m in PLAIN_DECLARATION.finditer(text):
        words = m.group(1).split()
        if not words or words[-1].rstrip('*&') in KEYWORDS or words[0] in KEYWORDS:
            continue
        if 'Task' in m.group(1):
            continue
        names.add(m.group(3))
    return names


CLASS_HEAD = re.compile(r'\b(?:class|struct)\s+(?:[A-Z_]+_EXPORT\s+)?([A-Za-z_]\w*)[^;{()]*\{')


def class_ranges(text):
    ranges = []
    for m in CLASS_HEAD.finditer(text):
        start = m.end() - 1
        ranges.append((start, match_close(text, start, '{', '}'), m.group(1)))
    return ranges


def qualify(qualified, offset, ranges):
    if '::' in qualified:
        return qualified
    inner = [r for r in ranges if r[0] < offset < r[1]]
    if not inner:
        return qualified
    return max(inner, key=lambda r: r[0])[2] + '::' + qualified


DEFAULT_BRACE = re.compile(r'=\s*(?:[A-Za-z_][\w:<>, ]*)?\{')


def line_of(text, offset):
    return text.count('\n', 0, offset) + 1


def main(argv):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    roots = argv[1:] or [os.path.join(here, d) for d in ('src', 'tests', 'tools')]
    files = []
    for root in roots:
        if os.path.isfile(root):
            files.append(root)
            continue
        for folder, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith('.') and not d.startswith('build')]
            files.extend(os.path.join(folder, n) for n in sorted(names) if n.endswith(EXTENSIONS))
    sources, allowed = {}, set()
    for path in files:
        with open(path, encoding='utf-8', errors='replace') as f:
            raw = f.read()
        sources[path] = strip(raw)
        for number, line in enumerate(raw.split('\n'), 1):
            if ALLOW in line:
                allowed.add((os.path.relpath(path, here), number))

    # Which names are coroutines: a definition that suspends or returns with co_return.
    coroutine, plain, coroutine_names = set(), set(), set()
    decls = {}
    for path, text in sources.items():
        ranges = class_ranges(text)
        decls[path] = [(name, qualify(qualified, start, ranges), start, end, body)
                       for name, qualified, start, end, body in declarations(text)]
        plain |= plain_names(text)
        for name, qualified, _, _, body in decls[path]:
            if body is None:
                continue
            if CO_KEYWORD.search(text, body[0], body[1]):
                coroutine.add(qualified)
                coroutine_names.add(name)
            else:
                plain.add(name)
    # A name that is also a plain function somewhere cannot be told apart at a call.
    callable_names = coroutine_names - plain

    problems = []
    for path, text in sources.items():
        rel = os.path.relpath(path, here)
        for m in re.finditer(r'\bco_await\b', text):
            end = expression_end(text, m.end())
            brace = text.find('{', m.end(), end)
            if brace >= 0:
                problems.append((rel, line_of(text, brace),
                                 'lambda or braced initializer inside a co_await expression'))
            question = text.find('?', m.end(), end)
            if question >= 0:
                problems.append((rel, line_of(text, question), 'conditional inside a co_await expression'))
        for name, qualified, start, end, body in decls[path]:
            if qualified in coroutine:
                for d in DEFAULT_BRACE.finditer(text, start, end):
                    problems.append((rel, line_of(text, d.start()),
                                     '`= {}` default on a parameter of the coroutine ' + qualified))
        if callable_names:
            pattern = re.compile(r'\b(' + '|'.join(sorted(callable_names)) + r')\s*\(')
            declared = {s for _, _, s, _, _ in decls[path]}
            for m in pattern.finditer(text):
                open_at = m.end() - 1
                if open_at in declared:
                    continue
                close = match_close(text, open_at, '(', ')')
                brace = text.find('{', open_at, close)
                if brace >= 0:
                    problems.append((rel, line_of(text, brace),
                                     'lambda or braced initializer in the arguments of the coroutine '
                                     + m.group(1)))
    problems = [p for p in problems if (p[0], p[1]) not in allowed]
    for rel, line, reason in sorted(set(problems)):
        print(f'{rel}:{line}: {reason}')
    if problems:
        print('check_coroutines: name the value in a local and move it in '
              '(GCC 12 destroys such temporaries twice across co_await)', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
