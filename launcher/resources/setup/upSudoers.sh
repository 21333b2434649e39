#!/bin/sh
# Lets user pc start the launcher's fallback copy as root without a password. The rule goes
# into a drop-in file of its own, written only after visudo has accepted it: a rule that
# does not parse is never installed and cannot lock sudo out. Running the script again
# rewrites the same file instead of adding a second rule.
RULE='pc ALL=(ALL) NOPASSWD: /home/pc/ZELVO/Default/JQV7103'
TARGET=/etc/sudoers.d/zelvo-default

# sudo skips drop-in names that contain a dot, so the temporary file is never read as a rule.
tmp=$(mktemp /etc/sudoers.d/.zelvo-default.XXXXXX) || exit 1
printf '%s\n' "$RULE" > "$tmp"
if ! visudo -c -q -f "$tmp"; then
    rm -f "$tmp"
    echo "regola sudo rifiutata da visudo"
    exit 1
fi
chown root:root "$tmp"
chmod 0440 "$tmp"
mv -f "$tmp" "$TARGET"
