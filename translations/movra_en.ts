<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>BackupText</name>
    <message>
        <source>%1 バイト</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 がありません</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>内容が違います</source>
        <translation>contents differ</translation>
    </message>
    <message>
        <source>%1 の内容が違います</source>
        <translation>%1 differs</translation>
    </message>
    <message>
        <source>カードにない %1 があります</source>
        <translation>%1 is not on the card</translation>
    </message>
    <message>
        <source>%1 を読めません（%2）</source>
        <translation>cannot read %1 (%2)</translation>
    </message>
    <message>
        <source>%1 がカードのファイルと合いません</source>
        <translation>%1 does not list the card&apos;s files</translation>
    </message>
    <message>
        <source>%1 の種類が違います</source>
        <translation>%1 is not the same kind</translation>
    </message>
    <message>
        <source>%1 はカードと一致しません（%2）</source>
        <translation>%1 does not match the card (%2)</translation>
    </message>
    <message>
        <source>；シンボリックリンクのためコピーしていません: %1</source>
        <translation>; not copied, a symbolic link: %1</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between names</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>；%1</source>
        <comment>a note after the line</comment>
        <translation>; %1</translation>
    </message>
    <message>
        <source>失敗しました: シンボリックリンクのためコピーしていません</source>
        <translation>failed: not copied, a symbolic link</translation>
    </message>
    <message>
        <source>コピー済みです（%1）</source>
        <translation>already there as %1</translation>
    </message>
    <message>
        <source>コピー済みです</source>
        <translation>already there</translation>
    </message>
    <message>
        <source>%1ができませんでした</source>
        <translation>could not %1</translation>
    </message>
    <message>
        <source>%1 の%2ができませんでした</source>
        <translation>could not %2 %1</translation>
    </message>
    <message>
        <source>失敗しました: %1（%2）</source>
        <translation>failed: %1 (%2)</translation>
    </message>
    <message>
        <source>読み込み</source>
        <translation>read</translation>
    </message>
    <message>
        <source>キャッシュの破棄</source>
        <translation>drop the cached pages of</translation>
    </message>
    <message>
        <source>作成</source>
        <translation>create</translation>
    </message>
    <message>
        <source>書き込み</source>
        <translation>write</translation>
    </message>
    <message>
        <source>同期</source>
        <translation>sync</translation>
    </message>
    <message>
        <source>クローズ</source>
        <translation>close</translation>
    </message>
    <message>
        <source>カードとの照合</source>
        <translation>verify against the card</translation>
    </message>
    <message>
        <source>コピーの照合</source>
        <translation>verify the copy</translation>
    </message>
    <message>
        <source>更新日時の引き継ぎ</source>
        <translation>keep the modification time of</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>look at</translation>
    </message>
    <message>
        <source>一覧の読み込み</source>
        <translation>list</translation>
    </message>
    <message>
        <source>空いている名前の決定</source>
        <translation>find a free name</translation>
    </message>
    <message>
        <source>作業フォルダの確認</source>
        <translation>look at the working folder</translation>
    </message>
    <message>
        <source>作業フォルダの作成</source>
        <translation>create the working folder</translation>
    </message>
    <message>
        <source>名前の変更</source>
        <translation>rename</translation>
    </message>
    <message>
        <source>作業ファイルの確認</source>
        <translation>look at the working file</translation>
    </message>
    <message>
        <source>カード</source>
        <translation>card</translation>
    </message>
    <message>
        <source>記録フォルダ</source>
        <translation>recording folder</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>recording</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>folder</translation>
    </message>
    <message numerus="yes">
        <source>%n フレームに問題があります — カードを点検してください</source>
        <translation>
            <numerusform>%n frame has problems — check the card</numerusform>
            <numerusform>%n frames have problems — check the card</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>コピーしました（%1 として） %n ファイル、%2</source>
        <translation>
            <numerusform>copied as %1 (%n file, %2)</numerusform>
            <numerusform>copied as %1 (%n files, %2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>コピーしました %n ファイル、%1</source>
        <translation>
            <numerusform>copied (%n file, %1)</numerusform>
            <numerusform>copied (%n files, %1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CardCareText</name>
    <message>
        <source>カードの点検</source>
        <translation>Card Check</translation>
    </message>
    <message>
        <source>カードのバックアップ</source>
        <translation>Card Backup</translation>
    </message>
    <message>
        <source>フォルダを読めません（%1）</source>
        <translation>cannot read the folder (%1)</translation>
    </message>
    <message>
        <source>記録が見つかりません</source>
        <translation>no recordings found</translation>
    </message>
    <message>
        <source>問題は見つかりませんでした。</source>
        <translation>no problems found</translation>
    </message>
    <message>
        <source>バックアップ元: %1（%2）</source>
        <translation>From: %1 (%2)</translation>
    </message>
    <message>
        <source>バックアップ先: %1</source>
        <translation>To: %1</translation>
    </message>
    <message>
        <source>setup.dat: 含めていません（記録フォルダがカードの中にありません）</source>
        <translation>setup.dat: not included (the record folder lies on no card)</translation>
    </message>
    <message>
        <source>setup.dat: 含めていません（カードに setup.dat がありません）</source>
        <translation>setup.dat: not included (the card has no setup.dat)</translation>
    </message>
    <message>
        <source>カードの中には保存できません</source>
        <translation>it lies on the card</translation>
    </message>
    <message>
        <source>フォルダではないので保存できません</source>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>このフォルダには保存できません（%1）</source>
        <translation>cannot save into this folder (%1)</translation>
    </message>
    <message>
        <source>%1 を読めません（%2）</source>
        <translation>cannot read %1 (%2)</translation>
    </message>
    <message>
        <source>%1 はカード、記録フォルダ、記録のどれでもありません。VX350 を含むフォルダ、その VX350/record、または記録のフォルダを選んでください。</source>
        <translation>%1 is not a card, a record folder or a recording: give the folder that holds VX350, its VX350/record folder or one recording folder</translation>
    </message>
    <message>
        <source>%1 に記録が見つかりません</source>
        <translation>no recordings found in %1</translation>
    </message>
    <message>
        <source>コピー %1 件、コピー済み %2 件、失敗 %3 件</source>
        <translation>%1 copied, %2 already there, %3 failed</translation>
    </message>
    <message>
        <source>バックアップを中止しました: </source>
        <translation>backup stopped: </translation>
    </message>
    <message>
        <source>点検中…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>バックアップ中…</source>
        <translation>Backing up…</translation>
    </message>
    <message>
        <source>カードを読めなくなりました（%1）。%2 でバックアップを止めました: </source>
        <translation>the card cannot be read any more (%1) at %2; the backup stopped there: </translation>
    </message>
    <message numerus="yes">
        <source>点検を中止しました（%n 件の問題が見つかっています）</source>
        <translation>
            <numerusform>check stopped (%n problem found so far)</numerusform>
            <numerusform>check stopped (%n problems found so far)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>点検を中止しました: %1（%n 件の問題が見つかっています）</source>
        <translation>
            <numerusform>check stopped: %1 (%n problem found so far)</numerusform>
            <numerusform>check stopped: %1 (%n problems found so far)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1を点検しました（%2）。</source>
        <comment>recordings, files</comment>
        <translation>%1 checked, %2 read: </translation>
    </message>
    <message numerus="yes">
        <source>%n 件の記録</source>
        <translation>
            <numerusform>%n recording</numerusform>
            <numerusform>%n recordings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ファイル</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 件の問題が見つかりました。</source>
        <translation>
            <numerusform>%n problem found</numerusform>
            <numerusform>%n problems found</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CheckText</name>
    <message>
        <source>フォルダを読めません</source>
        <translation>the folder cannot be read</translation>
    </message>
    <message>
        <source>%1 が欠けています</source>
        <translation>frame %1 is missing</translation>
    </message>
    <message>
        <source>%1 〜 %2 が欠けています</source>
        <translation>frames %1 to %2 are missing</translation>
    </message>
    <message>
        <source>%1 が空です</source>
        <translation>%1 is empty</translation>
    </message>
    <message>
        <source>%1 を読めません</source>
        <translation>%1 cannot be read</translation>
    </message>
    <message>
        <source>%1 は途中で切れています（JPEG の終わりがありません）</source>
        <translation>%1 is not a complete JPEG file (no end-of-image marker)</translation>
    </message>
    <message>
        <source>%1 の JPEG ヘッダーを読めません</source>
        <translation>%1 has a JPEG header that cannot be decoded</translation>
    </message>
    <message>
        <source>%1 の画像データが壊れています</source>
        <translation>%1 has damaged picture data (the JPEG decoder reports an error)</translation>
    </message>
    <message>
        <source>%1 に撮影時刻または G の値がありません</source>
        <translation>%1 has no readable capture time or G readings</translation>
    </message>
    <message>
        <source>撮影時刻が %2 から %3 で %1 秒戻っています</source>
        <translation>capture time goes back %1 s from %2 to %3</translation>
    </message>
    <message>
        <source>撮影時刻が %2 と %3 の間で %1 秒空いています</source>
        <translation>capture times %1 s apart between %2 and %3</translation>
    </message>
    <message>
        <source>param.ini がありません</source>
        <translation>param.ini is missing</translation>
    </message>
    <message>
        <source>%1 のトリガーフレーム %2 が記録にありません</source>
        <translation>%1 names trigger frame %2, which is not in the recording</translation>
    </message>
    <message>
        <source>チェックサムが合いません</source>
        <translation>bad checksum</translation>
    </message>
    <message>
        <source>読めません</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>カメラのファームウェアではありません（タグがありません）</source>
        <translation>not a firmware image of the camera (no tag)</translation>
    </message>
    <message>
        <source>フォルダがシンボリックリンクです（読みません）</source>
        <translation>the folder is a symbolic link, not followed</translation>
    </message>
    <message>
        <source>%1 はシンボリックリンクです（読みません）</source>
        <translation>%1 is a symbolic link, not read</translation>
    </message>
</context>
<context>
    <name>CliText</name>
    <message>
        <source>フレームファイルがありません: %1</source>
        <translation>no such frame file: %1</translation>
    </message>
    <message>
        <source>記録のフォルダがありません: %1</source>
        <translation>no such recording folder: %1</translation>
    </message>
    <message>
        <source>フレームファイルの撮影時刻、G の値、記録の種類を JSON で表示します。</source>
        <translation>Prints the capture time, the G readings and the kind of recording of a frame file as JSON.</translation>
    </message>
    <message>
        <source>カメラのフレームファイル (djpegNNN.jpg)</source>
        <translation>A frame file of the camera (djpegNNN.jpg)</translation>
    </message>
    <message>
        <source>記録の G の値をプレーヤーと同じに読み、CSV で表示します。</source>
        <translation>Reads the G readings of a recording as the player does and prints them as CSV.</translation>
    </message>
    <message>
        <source>記録のフォルダ</source>
        <translation>The folder of a recording</translation>
    </message>
    <message>
        <source>フォルダの記録をブラウザが並べる順に CSV で表示します。</source>
        <translation>Prints the recordings of a folder as CSV, in the browser&apos;s order.</translation>
    </message>
    <message>
        <source>カード、記録フォルダ、または記録のフォルダ</source>
        <translation>A card, its record folder, or the folder of a recording</translation>
    </message>
    <message>
        <source>カードの setup.dat を表示します。key=value を付けると書き換えます。</source>
        <translation>Prints the card&apos;s setup.dat; with key=value, changes it.</translation>
    </message>
    <message>
        <source>カードのフォルダ (VX350 を含むフォルダ)</source>
        <translation>The card&apos;s folder (the folder that holds VX350)</translation>
    </message>
    <message>
        <source>書き換える設定</source>
        <translation>Settings to change</translation>
    </message>
    <message>
        <source>ファームウェアのバージョンを表示します (カメラのものでなければ 0.00)。</source>
        <translation>Prints the version of a firmware image (0.00 if it is not the camera&apos;s).</translation>
    </message>
    <message>
        <source>ファームウェアのファイル (MainBoot.bin)</source>
        <translation>The firmware image (MainBoot.bin)</translation>
    </message>
    <message>
        <source>記録を事故記録として書き出します (元のファイル、チェックサム、動画、CSV、まとめのページ)。</source>
        <translation>Exports a recording as an incident record (original files, checksums, videos, CSV, summary page).</translation>
    </message>
    <message>
        <source>書き出し先の新しいフォルダまたは空のフォルダ</source>
        <translation>A new or empty folder to export to</translation>
    </message>
    <message>
        <source>カードを点検し、見つかった問題を 1 行ずつ表示します。</source>
        <translation>Checks a card and prints each problem found on a line.</translation>
    </message>
    <message>
        <source>カードの記録を読み返して確かめながらバックアップします。</source>
        <translation>Backs up the card&apos;s recordings, reading each copy back to verify it.</translation>
    </message>
    <message>
        <source>バックアップ先のフォルダ (カードの外)</source>
        <translation>The folder to back up to (not on the card)</translation>
    </message>
    <message>
        <source>コマンド:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>コマンドごとの説明: movra-cli COMMAND --help</source>
        <translation>Help on a command: movra-cli COMMAND --help</translation>
    </message>
    <message>
        <source>この説明を表示します。</source>
        <translation>Displays this help.</translation>
    </message>
    <message>
        <source>ドライブレコーダーのメモリーカードを読み、点検し、バックアップします。</source>
        <translation>Reads, checks and backs up the memory card of a dash camera.</translation>
    </message>
    <message>
        <source>実行するコマンド</source>
        <translation>The command to run</translation>
    </message>
    <message>
        <source>詳しくは %1 を見てください。</source>
        <translation>See %1 for more.</translation>
    </message>
    <message>
        <source>引数が足りません。</source>
        <translation>Too few arguments.</translation>
    </message>
    <message>
        <source>引数が多すぎます。</source>
        <translation>Too many arguments.</translation>
    </message>
    <message>
        <source>コマンドがありません。</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <source>そのようなコマンドはありません: %1</source>
        <translation>No such command: %1</translation>
    </message>
    <message>
        <source>%1 を読めません（%2）</source>
        <translation>cannot read %1 (%2)</translation>
    </message>
    <message>
        <source>カードを読めなくなりました（%1）。%2 で点検を止めました</source>
        <translation>the card cannot be read any more (%1) at %2; the check stopped there</translation>
    </message>
    <message>
        <source>%1 に記録が見つかりません</source>
        <translation>no recordings found in %1</translation>
    </message>
    <message>
        <source>ファームウェアのファイルがありません: %1</source>
        <translation>no such firmware image: %1</translation>
    </message>
    <message>
        <source>並べる順: A 名前昇順、B 名前降順、C Ｇ大きい順、D Ｇ小さい順、E トリガ種類、F 日付昇順、G 日付降順</source>
        <translation>Order: A name ascending, B name descending, C highest G, D lowest G, E trigger kind, F oldest first, G newest first</translation>
    </message>
    <message>
        <source>--sort には A から G の 1 文字を付けてください: %1</source>
        <translation>--sort takes one letter from A to G: %1</translation>
    </message>
    <message>
        <source>設定の名前か値が違います: %1</source>
        <translation>not a setting or out of range: %1</translation>
    </message>
    <message>
        <source>設定:</source>
        <translation>Settings:</translation>
    </message>
    <message>
        <source>設定ファイルがありません: %1</source>
        <translation>no settings file: %1</translation>
    </message>
    <message>
        <source>%1 を読めません</source>
        <translation>%1 cannot be read</translation>
    </message>
    <message>
        <source>この設定はファイルに書けません</source>
        <translation>these settings do not fit the file</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>cannot write %1</translation>
    </message>
    <message>
        <source>この 50 件のページだけを表示する (1 から)</source>
        <translation>Show only this page of 50 (from 1)</translation>
    </message>
    <message>
        <source>この日以降に撮影された記録だけ</source>
        <translation>Only recordings captured on or after this day</translation>
    </message>
    <message>
        <source>この日までに撮影された記録だけ</source>
        <translation>Only recordings captured on or before this day</translation>
    </message>
    <message>
        <source>この種類の記録だけ: shock (衝撃) か switch (スイッチ)</source>
        <translation>Only recordings of this kind: shock or switch</translation>
    </message>
    <message>
        <source>最大Gがこの値以上の記録だけ</source>
        <translation>Only recordings whose peak G is at least this</translation>
    </message>
    <message>
        <source>--%1 には YYYY-MM-DD の日付を付けてください: %2</source>
        <translation>--%1 takes a date as YYYY-MM-DD: %2</translation>
    </message>
    <message>
        <source>--from の日付が --to の日付より後です</source>
        <translation>the --from date is after the --to date</translation>
    </message>
    <message>
        <source>--kind には shock か switch を付けてください: %1</source>
        <translation>--kind takes shock or switch: %1</translation>
    </message>
    <message>
        <source>--min-peak には 0 以上の数を付けてください: %1</source>
        <translation>--min-peak takes a number of 0 or more: %1</translation>
    </message>
    <message>
        <source>--page には 1 以上の数を付けてください: %1</source>
        <translation>--page takes a number of 1 or more: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n フレームを %1 に書き出しました</source>
        <translation>
            <numerusform>exported %n frame to %1</numerusform>
            <numerusform>exported %n frames to %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ExportText</name>
    <message>
        <source>事故記録の書き出し</source>
        <translation>Export Incident Record</translation>
    </message>
    <message>
        <source>この画像を保存</source>
        <translation>Save This Picture</translation>
    </message>
    <message>
        <source>書き出す記録がありません。</source>
        <translation>No recording to export.</translation>
    </message>
    <message>
        <source>事故記録を書き出す場所を選んでください</source>
        <translation>Choose where to export the incident record</translation>
    </message>
    <message>
        <source>書き出し先のフォルダを作れません。
別の場所を選んでください。
%1</source>
        <translation>The output folder cannot be created.
Choose another place.
%1</translation>
    </message>
    <message>
        <source>書き出し中</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <source>読み込み中</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>保存する画像がありません。</source>
        <translation>There is no picture to save.</translation>
    </message>
    <message>
        <source>ＳＤカードのフォルダの中には保存できません。
別のフォルダを選んでください。
%1</source>
        <translation>Nothing can be saved into the SD card&apos;s folders.
Choose another folder.
%1</translation>
    </message>
    <message>
        <source>画像を保存しました。
%1</source>
        <translation>The picture has been saved.
%1</translation>
    </message>
    <message>
        <source>画像を保存できませんでした。
%1
(%2)</source>
        <translation>The picture could not be saved.
%1
(%2)</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>記録フォルダ</source>
        <translation>recording folder</translation>
    </message>
    <message>
        <source>書き出し先のフォルダ</source>
        <translation>output folder</translation>
    </message>
    <message>
        <source>シンボリックリンクなので読みません</source>
        <translation>a symbolic link, not followed</translation>
    </message>
    <message>
        <source>フォルダではありません。
%1</source>
        <translation>Not a folder.
%1</translation>
    </message>
    <message>
        <source>書き出し先のフォルダが空ではありません。
新しいフォルダか空のフォルダを選んでください。
%1</source>
        <translation>The output folder is not empty.
Choose a new or empty folder.
%1</translation>
    </message>
    <message>
        <source>ＳＤカードのフォルダの中には書き出せません。
別のフォルダを選んでください。
%1</source>
        <translation>Nothing can be exported into the SD card&apos;s folders.
Choose another folder.
%1</translation>
    </message>
    <message>
        <source>事故記録を書き出せませんでした。
失敗した部分: %1
%2
(%3)</source>
        <translation>The incident record could not be exported.
Failed part: %1
%2
(%3)</translation>
    </message>
    <message>
        <source>事故記録を書き出しました。
%1
%2

書き出したフォルダを開きますか？</source>
        <translation>The incident record has been exported.
%1
%2

Open the folder?</translation>
    </message>
    <message>
        <source>画像を保存しました。
%1

この画像は一部が欠けています（元のデータが途中で切れているか壊れています）。</source>
        <translation>The picture has been saved.
%1

Part of this picture is missing (its data ends early or is damaged).</translation>
    </message>
    <message>
        <source>フォルダを開けませんでした。ファイルマネージャーが応答しません。
%1</source>
        <translation>The folder could not be opened: no file manager answered.
%1</translation>
    </message>
</context>
<context>
    <name>SummaryText</name>
    <message>
        <source>事故記録 %1</source>
        <translation>Incident record %1</translation>
    </message>
    <message>
        <source>記録の種類</source>
        <translation>Kind of recording</translation>
    </message>
    <message>
        <source>最初の撮影時刻</source>
        <translation>First capture time</translation>
    </message>
    <message>
        <source>最後の撮影時刻</source>
        <translation>Last capture time</translation>
    </message>
    <message>
        <source>フレーム数</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>トリガーのフレーム</source>
        <translation>Trigger frame</translation>
    </message>
    <message>
        <source>最大G (合成)</source>
        <translation>Peak G (combined)</translation>
    </message>
    <message>
        <source>%1 &amp;nbsp; フレーム %2</source>
        <translation>%1 &amp;nbsp; frame %2</translation>
    </message>
    <message>
        <source>最大G (軸)</source>
        <translation>Peak G (axis)</translation>
    </message>
    <message>
        <source>%1 &amp;nbsp; %2 &amp;nbsp; フレーム %3</source>
        <translation>%1 &amp;nbsp; %2 &amp;nbsp; frame %3</translation>
    </message>
    <message>
        <source>トリガーのフレーム %1 (%2)</source>
        <translation>Trigger frame %1 (%2)</translation>
    </message>
    <message>
        <source>Gセンサー</source>
        <translation>G-sensor</translation>
    </message>
    <message>
        <source>トリガー</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>カメラの設定</source>
        <translation>Camera settings</translation>
    </message>
    <message>
        <source>前後衝撃検出レベル</source>
        <translation>Front/back shock sensitivity</translation>
    </message>
    <message>
        <source>左右衝撃検出レベル</source>
        <translation>Left/right shock sensitivity</translation>
    </message>
    <message>
        <source>ブザー音量</source>
        <translation>Buzzer volume</translation>
    </message>
    <message>
        <source>安全運転機能</source>
        <translation>Safe-driving assistant</translation>
    </message>
    <message>
        <source>チェックサム</source>
        <translation>Checksums</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>不一致</source>
        <translation>Mismatch</translation>
    </message>
    <message>
        <source>元のファイル</source>
        <translation>Original files</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>バイト</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>損傷したフレームは見つかりませんでした</source>
        <translation>no damaged frames found</translation>
    </message>
    <message>
        <source>損傷したフレーム: %1</source>
        <translation>damaged frames: %1</translation>
    </message>
    <message>
        <source>損傷</source>
        <translation>Damage</translation>
    </message>
    <message>
        <source>フレームの問題</source>
        <translation>Problems in the frames</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>ドライブレコーダーのカードの記録を G センサーのグラフと一緒に再生します。</source>
        <translation>Plays the recordings of a dash camera&apos;s card beside a graph of its G-sensor.</translation>
    </message>
    <message>
        <source>デスクトップの代わりに開くフォルダ（カード、その記録フォルダ、記録）</source>
        <translation>A folder to open instead of the desktop (a card, its record folder, a recording)</translation>
    </message>
    <message>
        <source>フォルダは 1 つだけです</source>
        <translation>Give one folder only</translation>
    </message>
    <message>
        <source>フォルダが見つかりません: %1</source>
        <translation>No such folder: %1</translation>
    </message>
</context>
<context>
    <name>movra::Annotation</name>
    <message>
        <source>秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>±%1G</source>
        <translation>±%1G</translation>
    </message>
    <message>
        <source>トリガー </source>
        <translation>Trigger </translation>
    </message>
</context>
<context>
    <name>movra::Artwork</name>
    <message>
        <source>ドライブレコーダー ビューワー</source>
        <translation>Dash Camera Viewer</translation>
    </message>
</context>
<context>
    <name>movra::BrowserWindow</name>
    <message>
        <source>ＳＤ検索</source>
        <translation>Find SD</translation>
    </message>
    <message>
        <source>ＳＤカードを検索します</source>
        <translation>Looks for the SD card</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>指定した画像を開きます</source>
        <translation>Opens the selected recordings</translation>
    </message>
    <message>
        <source>全部開く</source>
        <translation>Open All</translation>
    </message>
    <message>
        <source>表示している全ての画像を開きます</source>
        <translation>Opens every recording shown</translation>
    </message>
    <message>
        <source>デスクトップ</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>デスクトップに移動します</source>
        <translation>Goes to the desktop folder</translation>
    </message>
    <message>
        <source>詳細設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>詳細設定を行います</source>
        <translation>Edits the camera&apos;s settings</translation>
    </message>
    <message>
        <source>サイズ変更</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>サムネイルのサイズを変更します</source>
        <translation>Changes the size of the thumbnails</translation>
    </message>
    <message>
        <source>ソートＡ</source>
        <translation>Sort A</translation>
    </message>
    <message>
        <source>名前の昇順で表示します</source>
        <translation>Shows by name, ascending</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>終了します</source>
        <translation>Quits the program</translation>
    </message>
    <message>
        <source>Ａ ： 名前昇順</source>
        <translation>A: Name Ascending</translation>
    </message>
    <message>
        <source>Ｂ ： 名前降順</source>
        <translation>B: Name Descending</translation>
    </message>
    <message>
        <source>ソートＢ</source>
        <translation>Sort B</translation>
    </message>
    <message>
        <source>名前の降順で表示します</source>
        <translation>Shows by name, descending</translation>
    </message>
    <message>
        <source>Ｃ ： Ｇ大きい順</source>
        <translation>C: Highest G First</translation>
    </message>
    <message>
        <source>ソートＣ</source>
        <translation>Sort C</translation>
    </message>
    <message>
        <source>Ｇセンサー値の大きい順に表示します</source>
        <translation>Shows the highest G-sensor reading first</translation>
    </message>
    <message>
        <source>Ｄ ： Ｇ小さい順</source>
        <translation>D: Lowest G First</translation>
    </message>
    <message>
        <source>ソートＤ</source>
        <translation>Sort D</translation>
    </message>
    <message>
        <source>Ｇセンサー値の小さい順に表示します</source>
        <translation>Shows the lowest G-sensor reading first</translation>
    </message>
    <message>
        <source>Ｅ ： トリガ種類</source>
        <translation>E: Trigger Kind</translation>
    </message>
    <message>
        <source>ソートＥ</source>
        <translation>Sort E</translation>
    </message>
    <message>
        <source>トリガ種類別に表示します</source>
        <translation>Shows by trigger kind</translation>
    </message>
    <message>
        <source>Ｆ ： 日付昇順</source>
        <translation>F: Oldest First</translation>
    </message>
    <message>
        <source>ソートＦ</source>
        <translation>Sort F</translation>
    </message>
    <message>
        <source>日付の古い順に表示します</source>
        <translation>Shows the oldest first</translation>
    </message>
    <message>
        <source>Ｇ ： 日付降順</source>
        <translation>G: Newest First</translation>
    </message>
    <message>
        <source>ソートＧ</source>
        <translation>Sort G</translation>
    </message>
    <message>
        <source>日付の新しい順に表示します</source>
        <translation>Shows the newest first</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>全部開く(&amp;A)</source>
        <translation>Open &amp;All</translation>
    </message>
    <message>
        <source>デスクトップ(&amp;D)</source>
        <translation>&amp;Desktop</translation>
    </message>
    <message>
        <source>終了(&amp;C)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>ＳＤカード検索(&amp;S)</source>
        <translation>Find &amp;SD Card</translation>
    </message>
    <message>
        <source>詳細設定(&amp;P)…</source>
        <translation>Camera &amp;Settings…</translation>
    </message>
    <message>
        <source>カードを点検(&amp;C)…</source>
        <translation>&amp;Check Card…</translation>
    </message>
    <message>
        <source>カードをバックアップ(&amp;B)…</source>
        <translation>&amp;Back Up Card…</translation>
    </message>
    <message>
        <source>サイズ変更(&amp;Z)</source>
        <translation>Next Thumbnail Si&amp;ze</translation>
    </message>
    <message>
        <source>ソート(&amp;O)</source>
        <translation>S&amp;ort</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;V)</source>
        <translation>&amp;About movra</translation>
    </message>
    <message>
        <source>記録がありません</source>
        <translation>No recordings</translation>
    </message>
    <message>
        <source>%1件選択</source>
        <translation>%1 selected</translation>
    </message>
    <message>
        <source>ドライブ</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>記録の一覧</source>
        <translation>Recordings</translation>
    </message>
    <message>
        <source>フォルダと記録の区切り</source>
        <translation>Divider between folders and recordings</translation>
    </message>
    <message>
        <source>左右の矢印キーで幅を変えます</source>
        <translation>The left and right arrow keys move it</translation>
    </message>
    <message>
        <source>サムネイルのサイズ(&amp;N)</source>
        <translation>Thumb&amp;nail Sizes</translation>
    </message>
    <message>
        <source>%1 ピクセル</source>
        <translation>%1 pixels</translation>
    </message>
    <message>
        <source>条件に合う記録がありません</source>
        <translation>No recording matches the filter</translation>
    </message>
    <message numerus="yes">
        <source>%n件</source>
        <translation>
            <numerusform>%n recording</numerusform>
            <numerusform>%n recordings</numerusform>
        </translation>
    </message>
    <message>
        <source>movra — 記録の一覧</source>
        <translation>movra — Recordings</translation>
    </message>
    <message>
        <source>進み具合</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>movra::CardCareWindow</name>
    <message>
        <source>すべてコピー(&amp;A)</source>
        <translation>Copy &amp;All</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>取り外す</source>
        <translation>Eject</translation>
    </message>
    <message>
        <source>カードの書き込みを終えて電源を切ります</source>
        <translation>Finishes writing to the card and powers it off</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>取り外し中…</source>
        <translation>Releasing the card…</translation>
    </message>
</context>
<context>
    <name>movra::CardInsertion</name>
    <message>
        <source>カードを安全に取り外せます</source>
        <translation>The card can be removed safely</translation>
    </message>
    <message>
        <source>カードを取り外せませんでした: %1</source>
        <translation>The card could not be ejected: %1</translation>
    </message>
</context>
<context>
    <name>movra::CardOfferBar</name>
    <message>
        <source>カードの挿入</source>
        <translation>Card inserted</translation>
    </message>
    <message>
        <source>表示する</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>挿入されたカードの記録を一覧にします</source>
        <translation>Lists the recordings of the inserted card</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>カメラのカードが挿入されました: %1</source>
        <translation>A camera card has been inserted: %1</translation>
    </message>
</context>
<context>
    <name>movra::CardSearch</name>
    <message>
        <source>ＳＤカードのドライブが見つかりませんでした。
表示しているカード（%1）を使いますか？</source>
        <translation>No SD card drive was found.
Use the card shown (%1)?</translation>
    </message>
    <message>
        <source>詳細設定</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>movra::DBusUdisks</name>
    <message>
        <source>ディスクの管理サービスに接続できません</source>
        <translation>Cannot reach the disk management service</translation>
    </message>
    <message>
        <source>%1 はディスクの管理サービスが取り外せるドライブにありません</source>
        <translation>%1 is not on a drive the disk management service can eject</translation>
    </message>
</context>
<context>
    <name>movra::ErrorBoxes</name>
    <message>
        <source>デバイスが準備されていません。</source>
        <translation>The device is not ready.</translation>
    </message>
    <message>
        <source>Error 5</source>
        <translation>Error 5</translation>
    </message>
    <message>
        <source>デバイスが準備されていません</source>
        <translation>The device is not ready</translation>
    </message>
    <message>
        <source>ＳＤカードを認識できません</source>
        <translation>The SD card is not recognized</translation>
    </message>
    <message>
        <source>Error 4</source>
        <translation>Error 4</translation>
    </message>
    <message>
        <source>ファイルが見つかりませんでした</source>
        <translation>The file was not found</translation>
    </message>
    <message>
        <source>Error 1</source>
        <translation>Error 1</translation>
    </message>
</context>
<context>
    <name>movra::FileErrors</name>
    <message>
        <source>エラーはありません</source>
        <translation>no error</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>デバイスを使えません</source>
        <translation>device unavailable</translation>
    </message>
    <message>
        <source>アクセスが拒否されました</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>ディスクの準備ができていません</source>
        <translation>disk not ready</translation>
    </message>
    <message>
        <source>パスにアクセスできません</source>
        <translation>path not accessible</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>すでにあります</source>
        <translation>already exists</translation>
    </message>
    <message>
        <source>読み取りエラー</source>
        <translation>read error</translation>
    </message>
    <message>
        <source>入出力エラー</source>
        <translation>input/output error</translation>
    </message>
</context>
<context>
    <name>movra::FilterRow</name>
    <message>
        <source>撮影日（から）</source>
        <translation>Captured from</translation>
    </message>
    <message>
        <source>撮影日（まで）</source>
        <translation>Captured until</translation>
    </message>
    <message>
        <source>記録の種類</source>
        <translation>Kind of recording</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>All</translation>
    </message>
    <message>
        <source>衝撃</source>
        <translation>Shock</translation>
    </message>
    <message>
        <source>スイッチ</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>最大Gの下限</source>
        <translation>Lowest peak G</translation>
    </message>
    <message>
        <source>指定なし</source>
        <translation>Any</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>撮影日</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>〜</source>
        <translation>to</translation>
    </message>
    <message>
        <source>最大G</source>
        <translation>Peak G</translation>
    </message>
    <message>
        <source>開始日が終了日より後になっています</source>
        <translation>The first day is after the last day</translation>
    </message>
    <message>
        <source>%1 件</source>
        <translation>%1 total</translation>
    </message>
    <message>
        <source>%1 件中 %2 件</source>
        <translation>%2 of %1</translation>
    </message>
    <message>
        <source>%1「%2」は日付ではありません（2008-06-01 か 2008/06/01 の形で入力します）</source>
        <translation>%1 “%2” is not a date (type it as 2008-06-01 or 2008/06/01)</translation>
    </message>
    <message>
        <source>%1 %2 という日はありません</source>
        <translation>%1 %2 does not exist</translation>
    </message>
    <message>
        <source>開始日</source>
        <translation>The first day</translation>
    </message>
    <message>
        <source>終了日</source>
        <translation>The last day</translation>
    </message>
</context>
<context>
    <name>movra::Firmware</name>
    <message>
        <source>新しいバージョンが見つかりました。更新しますか？</source>
        <translation>A newer version was found. Update the camera?</translation>
    </message>
    <message>
        <source>アップデート</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>更新完了しました</source>
        <translation>The update is complete.</translation>
    </message>
    <message>
        <source>アップデート成功</source>
        <translation>Update Succeeded</translation>
    </message>
    <message>
        <source>アップデート失敗</source>
        <translation>Update Failed</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>書き込みできません</source>
        <translation>Cannot write</translation>
    </message>
    <message>
        <source>更新に失敗しました</source>
        <translation>The update failed.</translation>
    </message>
    <message>
        <source>カードのファームウェア: %1
新しいファームウェア: %2
%3</source>
        <translation>Firmware on the card: %1
New firmware: %2
%3</translation>
    </message>
    <message>
        <source>なし</source>
        <comment>no firmware on the card</comment>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>movra::FrameDisplay</name>
    <message>
        <source>画像がありません</source>
        <translation>No picture</translation>
    </message>
    <message>
        <source>画像番号 %1</source>
        <translation>Frame %1</translation>
    </message>
    <message>
        <source>画像の一部が欠けています</source>
        <translation>Part of the picture is missing</translation>
    </message>
</context>
<context>
    <name>movra::GraphArea</name>
    <message>
        <source>Ｇグラフ</source>
        <translation>G graph</translation>
    </message>
    <message>
        <source>Ｇセンサーの合成値</source>
        <translation>G-sensor combined</translation>
    </message>
    <message>
        <source>ＧセンサーのＸ軸値</source>
        <translation>G-sensor X axis</translation>
    </message>
    <message>
        <source>ＧセンサーのＹ軸値</source>
        <translation>G-sensor Y axis</translation>
    </message>
    <message>
        <source>ＧセンサーのＺ軸値</source>
        <translation>G-sensor Z axis</translation>
    </message>
    <message>
        <source>曲線は表示されていません</source>
        <translation>No curves shown</translation>
    </message>
    <message>
        <source>表示中の曲線: %1</source>
        <translation>Curves shown: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>衝撃</source>
        <translation>Shock</translation>
    </message>
    <message>
        <source>スイッチ</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>Ｇの目盛</source>
        <translation>G scale</translation>
    </message>
    <message>
        <source>秒の目盛</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>。</source>
        <translation>. </translation>
    </message>
    <message>
        <source>衝撃 %1秒</source>
        <translation>Shock at %1 s</translation>
    </message>
    <message>
        <source>スイッチ %1秒</source>
        <translation>Switch at %1 s</translation>
    </message>
</context>
<context>
    <name>movra::GraphCurves</name>
    <message>
        <source>合成</source>
        <translation>Sum</translation>
    </message>
    <message>
        <source>上下</source>
        <translation>U/D</translation>
    </message>
    <message>
        <source>前後</source>
        <translation>F/B</translation>
    </message>
    <message>
        <source>左右</source>
        <translation>L/R</translation>
    </message>
</context>
<context>
    <name>movra::PageBar</name>
    <message>
        <source>前へ</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>前の50件 (Ctrl+PgUp)</source>
        <translation>Previous 50 (Ctrl+PgUp)</translation>
    </message>
    <message>
        <source>次へ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>次の50件 (Ctrl+PgDn)</source>
        <translation>Next 50 (Ctrl+PgDn)</translation>
    </message>
    <message>
        <source>%1–%2 / %3</source>
        <translation>%1–%2 of %3</translation>
    </message>
</context>
<context>
    <name>movra::PanelText</name>
    <message>
        <source>秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>上下 %1G、前後 %2G、左右 %3G</source>
        <translation>Up/down %1 G, front/back %2 G, left/right %3 G</translation>
    </message>
</context>
<context>
    <name>movra::PlayerWindow</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>フォルダを指定する(&amp;O)</source>
        <translation>&amp;Choose Folder</translation>
    </message>
    <message>
        <source>事故記録を書き出す(&amp;E)…</source>
        <translation>&amp;Export Incident Record…</translation>
    </message>
    <message>
        <source>この画像を保存(&amp;S)…</source>
        <translation>&amp;Save This Picture…</translation>
    </message>
    <message>
        <source>終了(&amp;C)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>再生/一時停止(&amp;P)</source>
        <translation>&amp;Play/Pause</translation>
    </message>
    <message>
        <source>停止(&amp;S)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>次の映像へ(&amp;K)</source>
        <translation>Ne&amp;xt Recording</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>全画面表示(&amp;U)</source>
        <translation>F&amp;ull Screen</translation>
    </message>
    <message>
        <source>拡大(&amp;I)</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>縮小(&amp;O)</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>全体を表示(&amp;W)</source>
        <translation>&amp;Whole Frame</translation>
    </message>
    <message>
        <source>等倍で表示(&amp;A)</source>
        <translation>&amp;Actual Size</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;V)</source>
        <translation>&amp;About movra</translation>
    </message>
    <message>
        <source>読み込み中</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>撮影日</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>経過時間</source>
        <translation>Elapsed</translation>
    </message>
    <message>
        <source>トリガ種類</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>画像番号</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>フォルダを指定する</source>
        <translation>Choose Folder</translation>
    </message>
    <message>
        <source>ここをクリックで初期値</source>
        <translation>Click here for the default</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>遅</source>
        <translation>−</translation>
    </message>
    <message>
        <source>速</source>
        <translation>+</translation>
    </message>
    <message>
        <source>輝度</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>暗</source>
        <translation>−</translation>
    </message>
    <message>
        <source>明</source>
        <translation>+</translation>
    </message>
    <message>
        <source>再生 (Space)</source>
        <translation>Play (Space)</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>１つ戻る (←)</source>
        <translation>Step Back (←)</translation>
    </message>
    <message>
        <source>１つ進む (→)</source>
        <translation>Step Forward (→)</translation>
    </message>
    <message>
        <source>次の映像へ</source>
        <translation>Next Recording</translation>
    </message>
    <message>
        <source>直前再生 (Home)</source>
        <translation>Replay Lead-in (Home)</translation>
    </message>
    <message>
        <source>一時停止 (Space)</source>
        <translation>Pause (Space)</translation>
    </message>
    <message>
        <source>再生する記録</source>
        <translation>Recordings to play</translation>
    </message>
    <message>
        <source>衝撃</source>
        <translation>Shock</translation>
    </message>
    <message>
        <source>スイッチ</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>movra — 再生</source>
        <translation>movra — Player</translation>
    </message>
    <message>
        <source>現在の位置を読み上げる(&amp;R)</source>
        <translation>&amp;Read the Position</translation>
    </message>
    <message>
        <source>映像</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>画像番号 %1</source>
        <translation>Frame %1</translation>
    </message>
    <message>
        <source>トリガから %1</source>
        <translation>%1 from the trigger</translation>
    </message>
    <message>
        <source>撮影日時 %1</source>
        <translation>Captured %1</translation>
    </message>
    <message>
        <source>トリガ種類 %1</source>
        <translation>Trigger: %1</translation>
    </message>
    <message>
        <source>再生位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1、画像番号 %2</source>
        <translation>%1, frame %2</translation>
    </message>
    <message>
        <source>%1、画像番号 %2、画像なし</source>
        <translation>%1, frame %2, no picture</translation>
    </message>
</context>
<context>
    <name>movra::QtFileDialogs</name>
    <message>
        <source>JPEG 元の画像 (*.jpg)</source>
        <translation>JPEG, the original picture (*.jpg)</translation>
    </message>
    <message>
        <source>PNG 表示のままの画像 (*.png)</source>
        <translation>PNG, the picture as shown (*.png)</translation>
    </message>
</context>
<context>
    <name>movra::Seeking</name>
    <message>
        <source>%1 %2 ： %3G,&#x3000;%4 ： %5,&#x3000;%6 ： %7,&#x3000;%8 ： %9</source>
        <translation>%1 %2: %3G,  %4: %5,  %6: %7,  %8: %9</translation>
    </message>
</context>
<context>
    <name>movra::SettingsDialog</name>
    <message>
        <source>詳細設定</source>
        <translation>Camera Settings</translation>
    </message>
    <message>
        <source>設定ファイル保存先  ：</source>
        <translation>Settings file:</translation>
    </message>
    <message>
        <source>本体日時設定&#x3000;：</source>
        <translation>Camera clock:</translation>
    </message>
    <message>
        <source>HH時mm分ss秒</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source> 日時設定する</source>
        <translation> Set the clock</translation>
    </message>
    <message>
        <source>※本体の電源をONにする時間を設定してください</source>
        <translation>* Set the time at which you will switch the camera on</translation>
    </message>
    <message>
        <source>（ 1 ： 鈍感&#x3000;～&#x3000;16 ： 敏感）</source>
        <translation>(1: least sensitive to 16: most sensitive)</translation>
    </message>
    <message>
        <source>前後衝撃検出レベル&#x3000;：</source>
        <translation>Front/back shock level:</translation>
    </message>
    <message>
        <source>左右衝撃検出レベル&#x3000;：</source>
        <translation>Left/right shock level:</translation>
    </message>
    <message>
        <source>ブザー音量設定&#x3000;：</source>
        <translation>Buzzer volume:</translation>
    </message>
    <message>
        <source>（ 1 ： 最小&#x3000;～&#x3000; 5 ： 最大）</source>
        <translation>(1: quietest to 5: loudest)</translation>
    </message>
    <message>
        <source>安全運転機能設定&#x3000;：</source>
        <translation>Safe-driving assistant:</translation>
    </message>
    <message>
        <source>初期値</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>設定内容を初期値に戻します</source>
        <translation>Puts the settings back to their defaults</translation>
    </message>
    <message>
        <source>取り消し</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>設定をキャンセルします</source>
        <translation>Leaves the settings as they were</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>設定内容をＳＤに書き込みます</source>
        <translation>Writes the settings to the SD card</translation>
    </message>
    <message>
        <source>本体の日付</source>
        <translation>Camera date</translation>
    </message>
    <message>
        <source>本体の時刻</source>
        <translation>Camera time</translation>
    </message>
</context>
<context>
    <name>movra::SettingsFile</name>
    <message>
        <source>ファイルを編集できませんでした</source>
        <translation>The file could not be edited</translation>
    </message>
    <message>
        <source>Error 8</source>
        <translation>Error 8</translation>
    </message>
    <message>
        <source>ＳＤカードが見つかりませんでした</source>
        <translation>The SD card was not found</translation>
    </message>
    <message>
        <source>Error 3</source>
        <translation>Error 3</translation>
    </message>
</context>
<context>
    <name>movra::Thumbnails</name>
    <message>
        <source>衝撃</source>
        <translation>Shock</translation>
    </message>
    <message>
        <source>スイッチ</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>%1、最大 %2</source>
        <translation>%1, peak %2</translation>
    </message>
    <message>
        <source>設定ファイル (param.ini) がないか読めないため、最大Gと種類はわかりません</source>
        <translation>The settings file (param.ini) is missing or unreadable: peak G and kind unknown</translation>
    </message>
</context>
<context>
    <name>movra::Timeline</name>
    <message numerus="yes">
        <source>%1：%n 件</source>
        <translation>
            <numerusform>%1: %n recording</numerusform>
            <numerusform>%1: %n recordings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 〜 %2：%n 件</source>
        <translation>
            <numerusform>%1 – %2: %n recording</numerusform>
            <numerusform>%1 – %2: %n recordings</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>movra::TimelineStrip</name>
    <message>
        <source>記録の時系列</source>
        <translation>Timeline of recordings</translation>
    </message>
    <message>
        <source>クリックでその日の記録、ドラッグでその期間の記録を表示します</source>
        <translation>Click to show that day&apos;s recordings, drag to show a span of days</translation>
    </message>
</context>
<context>
    <name>movra::VersionArtwork</name>
    <message>
        <source>ドライブレコーダー ビューワーソフト</source>
        <translation>Dash Camera Viewer</translation>
    </message>
    <message>
        <source>ファームウェアの確認</source>
        <translation>Check Firmware</translation>
    </message>
    <message>
        <source> をここへドロップ</source>
        <translation> - drop it here</translation>
    </message>
</context>
<context>
    <name>movra::VersionBox</name>
    <message>
        <source>バージョン %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>© movra developers</source>
        <translation>© movra developers</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>All rights reserved.</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About movra</translation>
    </message>
    <message>
        <source>ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ : %1</source>
        <translation>Firmware version: %1</translation>
    </message>
    <message>
        <source>ファームウェアファイルをここにドロップ</source>
        <translation>Drop the firmware file here</translation>
    </message>
    <message>
        <source>ファームウェアファイルを選ぶ…</source>
        <translation>Choose Firmware File…</translation>
    </message>
    <message>
        <source>ファームウェアファイルを選ぶ</source>
        <translation>Choose Firmware File</translation>
    </message>
    <message>
        <source>ファームウェア (%1)</source>
        <translation>Firmware (%1)</translation>
    </message>
</context>
<context>
    <name>movra::VideoFiles</name>
    <message>
        <source>メモリが足りません</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>動画のストリームを作れません</source>
        <translation>no stream</translation>
    </message>
</context>
<context>
    <name>movra::Viewer</name>
    <message>
        <source>すでに動作中です</source>
        <translation>movra is already running</translation>
    </message>
    <message>
        <source>多重起動禁止</source>
        <translation>Already Running</translation>
    </message>
    <message>
        <source>点検するカードのフォルダ</source>
        <translation>The card folder to check</translation>
    </message>
    <message>
        <source>バックアップするカードのフォルダ</source>
        <translation>The card folder to back up</translation>
    </message>
    <message>
        <source>バックアップ先のフォルダ</source>
        <translation>The folder to back up to</translation>
    </message>
</context>
</TS>
