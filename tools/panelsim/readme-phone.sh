#!/bin/bash
# The README's phone example, run as written (with a socket name of its own): the panel
# simulator on the keypad machine with its phone link, and the phone simulator tapping the
# CAPPUCCINO family key of home page 3 and typing the code A12. Passes when the phone brought
# up the family's page 5 and the snack's page 36, the home page was drawn again while the phone
# held the panel with its pointer still on top, the last picture has the pointer on top, and
# both programs ended well.
#   readme-phone.sh PANELSIM PHONESIM SOURCE_DIR SHOTS_DIR
set -u
panelsim=$1 phonesim=$2 source=$3 shots=$4
socket=readme-phone-$$
log=$(mktemp)
trap 'rm -f "$log"' EXIT

"$panelsim" --once --phone "$socket" --script "$source/board-keypad.txt" --seconds 40 --shots "$shots" >"$log" 2>&1 &
panel=$!
phone_out=$("$phonesim" --socket "$socket" --wait 60 wait 3000 move 540 460 tap wait 2000 type A12 state hold 60000)
phone_rc=$?
wait "$panel"
panel_rc=$?
cat "$log"
echo "$phone_out"

failed=0
fail() { echo "readme_phone: $*"; failed=1; }
[ "$phone_rc" -eq 0 ] || fail "phonesim ended with $phone_rc"
[ "$panel_rc" -eq 0 ] || fail "panelsim ended with $panel_rc"
pages=$(grep -o '^phone: page [0-9]*' "$log" | awk '{print $3}' | tr '\n' ' ')
case " $pages" in
    *" 3 5 "*) ;;
    *) fail "the family key did not bring up page 5 (pages while connected: $pages)" ;;
esac
case " $pages" in
    *" 5 36 "*) ;;
    *) fail "the code A12 did not release the snack (pages while connected: $pages)" ;;
esac
grep -q '^phone: page_3 raised, pointer on top' "$log" || fail "no home-page redraw seen while the phone was connected"
grep -q '^phone: pointer under' "$log" && fail "a page covered the phone's pointer"
grep -q '^phone: picture with the pointer on top' "$log" || fail "the last picture has no pointer on top"
grep -q 'code "A12"' <<<"$phone_out" || fail "the phone's keypad did not show A12"
[ -s "$shots/04-phone.png" ] || fail "no picture $shots/04-phone.png"
exit "$failed"
