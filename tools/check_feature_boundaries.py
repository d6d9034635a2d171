#!/usr/bin/env python3
"""Keeps the seller and the customer features apart.

Neither feature folder may use the other: what both sides need lives in
src/shared or src/core. For every file under src/features/seller this refuses
what reaches into src/features/customer, and the reverse:

  - C++: an `#include` of a path under the other feature (`"features/customer/..."`,
    a relative path that leads there, or a bare header name that only the other
    feature has);
  - QML: an `import` of a folder of the other feature, a string naming a file
    under it, and the use of a QML type that the other feature defines (a QML
    file of its folder, or a C++ class it registers with QML_ELEMENT or
    QML_NAMED_ELEMENT). All QML types share one module, so using the type is
    how a QML file imports it.

Usage: check_feature_boundaries.py [src folder]   (default: the src/ beside tools/)
       check_feature_boundaries.py --self-test      (the check against a small tree of its own)
Exit status 1 with "file:line: reason" lines when something is refused.
"""
import os
import re
import sys

SIDES = ('customer', 'seller')
CPP_EXTENSIONS = ('.cpp', '.h')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
QML_IMPORT = re.compile(r'^\s*import\s+"([^"]+)"', re.MULTILINE)
QML_CLASS = re.compile(r'\b(?:class|struct)\s+(?:[A-Z_]+\s+)?([A-Za-z_]\w*)[^;{]*\{')
QML_NAMED = re.compile(r'\bQML_NAMED_ELEMENT\s*\(\s*([A-Za-z_]\w*)\s*\)')
QML_PLAIN = re.compile(r'\bQML_ELEMENT\b')
# An inline component (`component Name: Base {`) is the file's own type of that name.
QML_INLINE = re.compile(r'^\s*component\s+([A-Z]\w*)\s*:', re.MULTILINE)
IDENT = re.compile(r'\b[A-Z]\w*\b')


def strip_qml(text):
    """Blanks comments and the contents of string literals, keeping newlines.
    Returns the blanked text and the literals with their offsets."""
    out, strings = [], []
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
        elif c in '"\'`':
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n)
            strings.append((i, text[i + 1:j - 1]))
            out.append(c + re.sub(r'[^\n]', ' ', text[i + 1:j - 1]) + c)
            i = j
        else:
            out.append(c)
            i += 1
    return ''.join(out), strings


def line_of(text, offset):
    return text.count('\n', 0, offset) + 1


def walk(folder, extensions):
    for base, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(extensions):
                yield os.path.join(base, name)


def read(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


def registered_types(text):
    """The QML names a C++ header registers."""
    names = set(QML_NAMED.findall(text))
    for m in QML_PLAIN.finditer(text):
        owner = None
        for c in QML_CLASS.finditer(text, 0, m.start()):
            owner = c.group(1)
        if owner:
            names.add(owner)
    return names


class Feature:
    def __init__(self, src, side):
        self.side = side
        self.folder = os.path.join(src, 'features', side)
        self.types = {}    # QML type name -> file that defines it
        self.headers = {}  # bare header name -> file
        for path in walk(self.folder, ('.qml',)):
            self.types[os.path.splitext(os.path.basename(path))[0]] = path
        for path in walk(self.folder, ('.h',)):
            self.headers.setdefault(os.path.basename(path), path)
            for name in registered_types(read(path)):
                self.types.setdefault(name, path)

    def owns(self, path):
        return os.path.abspath(path).startswith(os.path.abspath(self.folder) + os.sep)


def check(src):
    features = {side: Feature(src, side) for side in SIDES}
    # Bare header names found anywhere outside the features are not the other side's alone.
    elsewhere = set()
    for path in walk(src, ('.h',)):
        if not any(f.owns(path) for f in features.values()):
            elsewhere.add(os.path.basename(path))
    problems = []

    def refuse(path, text, offset, reason):
        problems.append('%s:%d: %s' % (os.path.relpath(path), line_of(text, offset), reason))

    for side in SIDES:
        own = features[side]
        other = features[SIDES[1 - SIDES.index(side)]]
        other_prefix = 'features/%s/' % other.side
        own_headers = set(own.headers)
        for path in walk(own.folder, CPP_EXTENSIONS):
            text = read(path)
            for m in INCLUDE.finditer(text):
                target = m.group(1)
                resolved = os.path.normpath(os.path.join(os.path.dirname(path), target))
                if target.startswith(other_prefix) or other.owns(resolved):
                    refuse(path, text, m.start(), 'includes %s of the %s feature' % (target, other.side))
                elif ('/' not in target and target in other.headers and target not in own_headers
                      and target not in elsewhere):
                    refuse(path, text, m.start(), 'includes %s, a header of the %s feature' % (target, other.side))
        for path in walk(own.folder, ('.qml', '.js')):
            text = read(path)
            blank, strings = strip_qml(text)
            for m in QML_IMPORT.finditer(text):
                resolved = os.path.normpath(os.path.join(os.path.dirname(path), m.group(1)))
                if other.owns(resolved) or other.owns(resolved + os.sep + 'x'):
                    refuse(path, text, m.start(), 'imports %s of the %s feature' % (m.group(1), other.side))
            for offset, literal in strings:
                if other_prefix in literal:
                    refuse(path, text, offset, 'names %s of the %s feature' % (literal, other.side))
            seen = set(QML_INLINE.findall(blank))
            for m in IDENT.finditer(blank):
                name = m.group(0)
                if name in other.types and name not in own.types and name not in seen:
                    # A property or member of that name (`x.Name`) is not the type.
                    before = blank[:m.start()].rstrip()
                    if before.endswith('.') and not before.endswith('..'):
                        continue
                    seen.add(name)
                    refuse(path, text, m.start(), 'uses %s of the %s feature (%s)'
                           % (name, other.side, os.path.relpath(other.types[name], src)))
    return problems


def self_test():
    """The check against a small tree: every way of reaching across is refused, and
    what only looks alike is not."""
    import tempfile
    files = {
        'features/customer/account/CustomerOnly.qml': 'Item {}\n',
        'features/customer/account/customer_texts.h':
            'class CustomerTextsQml : public QObject {\n    Q_OBJECT\n    QML_NAMED_ELEMENT(CustomerTexts)\n};\n'
            'class CustomerModel : public QObject {\n    Q_OBJECT\n    QML_ELEMENT\n};\n',
        'features/seller/widgets/SellerFrame.qml': 'Item {}\n',
        'features/seller/state/seller_only.h': 'struct SellerOnly {};\n',
        'shared/thread/Shared.qml': 'Item {}\n',
        'shared/thread/shared.h': '#include "features/customer/account/customer_texts.h"\n',
        # Refused: one line each.
        'features/seller/a/by_path.cpp': '#include "features/customer/account/customer_texts.h"\n',
        'features/seller/a/relative.cpp': '#include "../../customer/account/customer_texts.h"\n',
        'features/seller/a/bare.cpp': '#include "customer_texts.h"\n',
        'features/customer/b/reverse.cpp': '#include "features/seller/state/seller_only.h"\n',
        'features/seller/a/UsesType.qml': 'Item {\n    CustomerOnly {}\n}\n',
        'features/seller/a/UsesSingleton.qml': 'Text {\n    text: CustomerTexts.title\n}\n',
        'features/seller/a/UsesElement.qml': 'Item {\n    property CustomerModel model\n}\n',
        'features/seller/a/ImportsFolder.qml': 'import "../../customer/account"\nItem {}\n',
        'features/seller/a/NamesFile.qml': 'Loader {\n    source: "qrc:/Kelvaro/features/customer/account/CustomerOnly.qml"\n}\n',
        'features/customer/b/UsesSellerFrame.qml': 'SellerFrame {\n}\n',
        # Allowed: shared things, a property of the same name, words in comments and texts.
        'features/seller/c/Fine.qml': '// Like CustomerOnly, but shared.\nShared {\n    property var x: model.CustomerOnly\n'
                                      '    property string t: "CustomerOnly"\n}\n',
        'features/seller/c/Inline.qml': 'Item {\n    CustomerOnly {}\n    component CustomerOnly: Item {}\n}\n',
        'features/seller/c/fine.cpp': '#include "shared/thread/shared.h"\n// features/customer/account/customer_texts.h\n',
    }
    with tempfile.TemporaryDirectory() as src:
        for name, text in files.items():
            path = os.path.join(src, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
        problems = check(src)
    refused = sorted({os.path.basename(p.split(':')[0]) for p in problems})
    expected = sorted(['by_path.cpp', 'relative.cpp', 'bare.cpp', 'reverse.cpp', 'UsesType.qml', 'UsesSingleton.qml',
                       'UsesElement.qml', 'ImportsFolder.qml', 'NamesFile.qml', 'UsesSellerFrame.qml'])
    if refused != expected or len(problems) != len(expected):
        print('self-test: refused %s, expected %s' % (refused, expected))
        for p in problems:
            print('  ' + p)
        return 1
    print('self-test: %d refusals as expected' % len(problems))
    return 0


def main():
    if sys.argv[1:] == ['--self-test']:
        return self_test()
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, 'src')
    problems = check(src)
    for p in problems:
        print(p)
    if problems:
        print('%d use(s) of one feature by the other: move what both need to src/shared or src/core'
              % len(problems))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
