<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AddressCheck</name>
    <message>
        <source>不是有效的地址：%1</source>
        <translation>Not a valid address: %1</translation>
    </message>
    <message>
        <source>“%1:”后面要跟“//”和主机名</source>
        <translation>&quot;%1:&quot; must be followed by &quot;//&quot; and a host name</translation>
    </message>
    <message>
        <source>地址里不能有空格或换行</source>
        <translation>an address cannot hold spaces or line breaks</translation>
    </message>
    <message>
        <source>地址里有不允许的字符</source>
        <translation>the address holds characters that are not allowed</translation>
    </message>
    <message>
        <source>缺少主机名</source>
        <translation>the host name is missing</translation>
    </message>
    <message>
        <source>“file://”后面要跟绝对路径</source>
        <translation>&quot;file://&quot; must be followed by an absolute path</translation>
    </message>
    <message>
        <source>缺少协议（例如 https://），本地文件要写绝对路径</source>
        <translation>no scheme (such as https://); a local file needs an absolute path</translation>
    </message>
    <message>
        <source>“%1”不是协议名（只能由字母、数字和 + - . 组成）</source>
        <translation>&quot;%1&quot; is no scheme (only letters, digits and + - .)</translation>
    </message>
    <message>
        <source>不支持“%1”协议</source>
        <translation>the scheme &quot;%1&quot; is not supported</translation>
    </message>
</context>
<context>
    <name>Adjustments</name>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>字幕延迟 %1</source>
        <translation>Subtitle delay %1</translation>
    </message>
    <message>
        <source>音频延迟 %1</source>
        <translation>Audio delay %1</translation>
    </message>
    <message>
        <source>字幕大小 %1%</source>
        <translation>Subtitle size %1%</translation>
    </message>
    <message>
        <source>字幕位置 %1</source>
        <translation>Subtitle position %1</translation>
    </message>
    <message>
        <source>亮度 %1</source>
        <translation>Brightness %1</translation>
    </message>
    <message>
        <source>对比度 %1</source>
        <translation>Contrast %1</translation>
    </message>
    <message>
        <source>饱和度 %1</source>
        <translation>Saturation %1</translation>
    </message>
    <message>
        <source>伽马 %1</source>
        <translation>Gamma %1</translation>
    </message>
    <message>
        <source>画面比例：%1</source>
        <translation>Aspect: %1</translation>
    </message>
    <message>
        <source>旋转 %1°</source>
        <translation>Rotation %1°</translation>
    </message>
    <message>
        <source>去隔行：开</source>
        <translation>Deinterlace: on</translation>
    </message>
    <message>
        <source>去隔行：关</source>
        <translation>Deinterlace: off</translation>
    </message>
    <message>
        <source>画面已重置</source>
        <translation>Picture reset</translation>
    </message>
</context>
<context>
    <name>ChapterButton</name>
    <message>
        <source>章节 %1/%2</source>
        <translation>Chapter %1/%2</translation>
    </message>
    <message>
        <source>章节 (Ctrl+←/→)</source>
        <translation>Chapters (Ctrl+←/→)</translation>
    </message>
</context>
<context>
    <name>Chapters</name>
    <message>
        <source>第 %1 章</source>
        <translation>Chapter %1</translation>
    </message>
</context>
<context>
    <name>ContextMenu</name>
    <message>
        <source>音量均衡 (N)</source>
        <translation>Normalize audio (N)</translation>
    </message>
    <message>
        <source>打开文件… (Ctrl+O)</source>
        <translation>Open File… (Ctrl+O)</translation>
    </message>
    <message>
        <source>打开网址… (Ctrl+L)</source>
        <translation>Open URL… (Ctrl+L)</translation>
    </message>
    <message>
        <source>音轨 (#)</source>
        <translation>Audio (#)</translation>
    </message>
    <message>
        <source>字幕 (J)</source>
        <translation>Subtitles (J)</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>加载字幕文件…</source>
        <translation>Load Subtitle File…</translation>
    </message>
    <message>
        <source>速度 ([ ])</source>
        <translation>Speed ([ ])</translation>
    </message>
    <message>
        <source>循环 (L)</source>
        <translation>Loop (L)</translation>
    </message>
    <message>
        <source>不循环</source>
        <translation>No Loop</translation>
    </message>
    <message>
        <source>单个循环</source>
        <translation>Loop File</translation>
    </message>
    <message>
        <source>列表循环</source>
        <translation>Loop List</translation>
    </message>
    <message>
        <source>章节 (Ctrl+←/→)</source>
        <translation>Chapters (Ctrl+←/→)</translation>
    </message>
    <message>
        <source>截图 (S)</source>
        <translation>Screenshot (S)</translation>
    </message>
    <message>
        <source>逐帧 (, .)</source>
        <translation>Frame Step (, .)</translation>
    </message>
    <message>
        <source>下一帧 (.)</source>
        <translation>Next Frame (.)</translation>
    </message>
    <message>
        <source>上一帧 (,)</source>
        <translation>Previous Frame (,)</translation>
    </message>
    <message>
        <source>退出全屏 (F)</source>
        <translation>Exit Fullscreen (F)</translation>
    </message>
    <message>
        <source>全屏 (F)</source>
        <translation>Fullscreen (F)</translation>
    </message>
    <message>
        <source>隐藏列表 (P)</source>
        <translation>Hide List (P)</translation>
    </message>
    <message>
        <source>显示列表 (P)</source>
        <translation>Show List (P)</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>随机播放 (R)</source>
        <translation>Shuffle (R)</translation>
    </message>
</context>
<context>
    <name>ControlBar</name>
    <message>
        <source>播放/暂停 (空格)</source>
        <translation>Play/Pause (Space)</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>后退 10 秒 (←)</source>
        <translation>Back 10 s (←)</translation>
    </message>
    <message>
        <source>前进 10 秒 (→)</source>
        <translation>Forward 10 s (→)</translation>
    </message>
    <message>
        <source>打开文件 (Ctrl+O)</source>
        <translation>Open File (Ctrl+O)</translation>
    </message>
    <message>
        <source>打开网址 (Ctrl+L)</source>
        <translation>Open URL (Ctrl+L)</translation>
    </message>
    <message>
        <source>音轨与字幕 (# / J)</source>
        <translation>Audio &amp; Subtitles (# / J)</translation>
    </message>
    <message>
        <source>退出全屏 (F)</source>
        <translation>Exit Fullscreen (F)</translation>
    </message>
    <message>
        <source>全屏 (F)</source>
        <translation>Fullscreen (F)</translation>
    </message>
    <message>
        <source>播放列表 (P)</source>
        <translation>Playlist (P)</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>播放进度</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>后退 10 秒</source>
        <translation>Back 10 s</translation>
    </message>
    <message>
        <source>前进 10 秒</source>
        <translation>Forward 10 s</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>打开网址</source>
        <translation>Open address</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>音轨与字幕</source>
        <translation>Audio and subtitles</translation>
    </message>
    <message>
        <source>退出全屏</source>
        <translation>Exit fullscreen</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Fullscreen</translation>
    </message>
    <message>
        <source>播放列表</source>
        <translation>Playlist</translation>
    </message>
</context>
<context>
    <name>FileBrowser</name>
    <message>
        <source>文件浏览</source>
        <translation>Browse Files</translation>
    </message>
    <message>
        <source>主目录</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>桌面</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>此文件夹中没有视频</source>
        <translation>No videos in this folder</translation>
    </message>
    <message>
        <source>上一级</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>无法打开文件夹：%1：%2</source>
        <translation>Cannot open folder: %1: %2</translation>
    </message>
    <message>
        <source>找不到：%1</source>
        <translation>Not found: %1</translation>
    </message>
</context>
<context>
    <name>FilePicker</name>
    <message>
        <source>字幕 (*.srt,*.ass,*.ssa,*.vtt,*.sub,*.sup)</source>
        <translation>Subtitles (*.srt,*.ass,*.ssa,*.vtt,*.sub,*.sup)</translation>
    </message>
    <message>
        <source>视频 (*.avi,*.flv,*.mkv,*.mov,*.mp4,*.mpeg,*.webm,*.wmv,*.m3u,*.m3u8,*.pls)</source>
        <translation>Videos (*.avi,*.flv,*.mkv,*.mov,*.mp4,*.mpeg,*.webm,*.wmv,*.m3u,*.m3u8,*.pls)</translation>
    </message>
</context>
<context>
    <name>LanguageChoice</name>
    <message>
        <source>跟随系统</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>PictureMenu</name>
    <message>
        <source>画面</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>重置画面 (0)</source>
        <translation>Reset picture (0)</translation>
    </message>
    <message>
        <source>画面比例：%1 (A)</source>
        <translation>Aspect: %1 (A)</translation>
    </message>
    <message>
        <source>画面比例：%1</source>
        <translation>Aspect: %1</translation>
    </message>
    <message>
        <source>旋转 90° (Ctrl+R)：现在 %1°</source>
        <translation>Rotate 90° (Ctrl+R): now %1°</translation>
    </message>
    <message>
        <source>去隔行 (D)</source>
        <translation>Deinterlace (D)</translation>
    </message>
</context>
<context>
    <name>PlaybackOptions</name>
    <message>
        <source>音量均衡：开</source>
        <translation>Normalize audio: on</translation>
    </message>
    <message>
        <source>音量均衡：关</source>
        <translation>Normalize audio: off</translation>
    </message>
    <message>
        <source>无法设置音量均衡</source>
        <translation>Could not set audio normalization</translation>
    </message>
    <message>
        <source>单个循环</source>
        <translation>Loop File</translation>
    </message>
    <message>
        <source>列表循环</source>
        <translation>Loop List</translation>
    </message>
    <message>
        <source>不循环</source>
        <translation>No Loop</translation>
    </message>
    <message>
        <source>速度：%1</source>
        <translation>Speed: %1</translation>
    </message>
    <message>
        <source>截图失败：没有正在播放的视频</source>
        <translation>Screenshot failed: nothing is playing</translation>
    </message>
    <message>
        <source>截图失败：没有视频画面</source>
        <translation>Screenshot failed: no picture</translation>
    </message>
    <message>
        <source>截图失败：无法写入文件夹 %1</source>
        <translation>Screenshot failed: cannot write to %1</translation>
    </message>
    <message>
        <source>截图失败：无法保存 %1</source>
        <translation>Screenshot failed: cannot save %1</translation>
    </message>
    <message>
        <source>截图已保存：%1</source>
        <translation>Screenshot saved: %1</translation>
    </message>
</context>
<context>
    <name>PlayerFileDialog</name>
    <message>
        <source>打开文件</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>上一级</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>输入路径</source>
        <translation>Type a path</translation>
    </message>
    <message>
        <source>此文件夹中没有可打开的文件</source>
        <translation>No files to open in this folder</translation>
    </message>
    <message numerus="yes">
        <source>已选 %n 个</source>
        <translation>
            <numerusform>%n selected</numerusform>
            <numerusform>%n selected</numerusform>
        </translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存播放列表</source>
        <translation>Save playlist</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>PlaylistPanel</name>
    <message>
        <source>默认专辑</source>
        <translation>Queue</translation>
    </message>
    <message>
        <source>此电脑</source>
        <translation>Computer</translation>
    </message>
</context>
<context>
    <name>Queue</name>
    <message>
        <source>随机播放：开</source>
        <translation>Shuffle: on</translation>
    </message>
    <message>
        <source>随机播放：关</source>
        <translation>Shuffle: off</translation>
    </message>
    <message>
        <source>播放列表</source>
        <translation>Playlist</translation>
    </message>
    <message>
        <source>已保存播放列表：%1</source>
        <translation>Playlist saved: %1</translation>
    </message>
    <message>
        <source>播放列表 (*.m3u8)</source>
        <translation>Playlist (*.m3u8)</translation>
    </message>
</context>
<context>
    <name>QueueList</name>
    <message>
        <source>暂无播放列表</source>
        <translation>The queue is empty</translation>
    </message>
    <message numerus="yes">
        <source>%n 个视频</source>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videos</numerusform>
        </translation>
    </message>
    <message>
        <source>定位</source>
        <translation>Locate</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>无法打开</source>
        <translation>Cannot open</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Shuffle</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>默认专辑</source>
        <translation>Queue</translation>
    </message>
    <message>
        <source>正在播放</source>
        <translation>Playing</translation>
    </message>
</context>
<context>
    <name>RecentList</name>
    <message>
        <source>最近播放</source>
        <translation>Recent</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>暂无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>已看完</source>
        <translation>Watched</translation>
    </message>
</context>
<context>
    <name>Remembering</name>
    <message>
        <source>从 %1 继续播放</source>
        <translation>Resumed from %1</translation>
    </message>
    <message>
        <source>从头播放</source>
        <translation>Start Over</translation>
    </message>
    <message>
        <source>此串流无法跳转，从头播放</source>
        <translation>This stream cannot seek: it starts from the beginning</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>渲染后端</source>
        <translation>Render backend</translation>
    </message>
    <message>
        <source>SW RGBA（当前）</source>
        <translation>SW RGBA (current)</translation>
    </message>
    <message>
        <source>Route A：mpv SW → RGBA → Vextro Texture</source>
        <translation>Route A: mpv SW → RGBA → Vextro Texture</translation>
    </message>
    <message>
        <source>GPU 外部纹理（最终方案）</source>
        <translation>GPU external texture (final design)</translation>
    </message>
    <message>
        <source>Route B：mpv GPU → Shared Texture → Vextro GPU Texture（开发中）</source>
        <translation>Route B: mpv GPU → Shared Texture → Vextro GPU Texture (in development)</translation>
    </message>
    <message>
        <source>Native GPU（wid 嵌入，推荐）</source>
        <translation>Native GPU (wid embedding, recommended)</translation>
    </message>
    <message>
        <source>Route C：mpv vo=gpu-next → HWND(wid)（真·GPU，非 Vextro Texture）</source>
        <translation>Route C: mpv vo=gpu-next → HWND(wid) (true GPU, not Vextro Texture)</translation>
    </message>
    <message>
        <source>不可用：需要 OpenGL 场景图（界面当前以软件渲染运行）</source>
        <translation>Unavailable: needs the OpenGL scene graph (the screen now draws in software)</translation>
    </message>
    <message>
        <source>说明：Route A / Route B 维持现状；新增 Route C（wid 嵌入）用于真·GPU 输出，不经过 Vextro Texture。</source>
        <translation>Note: Routes A and B stay as they are; the new Route C (wid embedding) gives true GPU output, without Vextro Texture.</translation>
    </message>
    <message>
        <source>进度条预览（指针停在进度条上时显示该处画面）</source>
        <translation>Seek bar previews (the picture under the pointer)</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>SourceOpener</name>
    <message>
        <source>网络连接中断，正在播放已缓存的部分</source>
        <translation>Connection lost: playing what is buffered</translation>
    </message>
</context>
<context>
    <name>StreamOverlay</name>
    <message>
        <source>正在连接…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>正在缓冲 %1%</source>
        <translation>Buffering %1%</translation>
    </message>
</context>
<context>
    <name>Timeline</name>
    <message>
        <source>设置 A 点 (B)</source>
        <translation>Set Point A (B)</translation>
    </message>
    <message>
        <source>设置 B 点 (B)</source>
        <translation>Set Point B (B)</translation>
    </message>
    <message>
        <source>取消 A-B 循环 (B)</source>
        <translation>Clear A-B Loop (B)</translation>
    </message>
    <message>
        <source>A 点 %1</source>
        <translation>Point A %1</translation>
    </message>
    <message>
        <source>B 点须与 A 点不同</source>
        <translation>Point B must differ from point A</translation>
    </message>
    <message>
        <source>B 点 %1，在 %2 与 %3 间循环</source>
        <translation>Point B %1, looping from %2 to %3</translation>
    </message>
    <message>
        <source>A-B 循环已取消</source>
        <translation>A-B loop cleared</translation>
    </message>
</context>
<context>
    <name>TimingMenu</name>
    <message>
        <source>同步与字幕</source>
        <translation>Sync and subtitles</translation>
    </message>
    <message>
        <source>字幕延迟 -0.1 s (Z)</source>
        <translation>Subtitle delay -0.1 s (Z)</translation>
    </message>
    <message>
        <source>字幕延迟 +0.1 s (X)</source>
        <translation>Subtitle delay +0.1 s (X)</translation>
    </message>
    <message>
        <source>重置字幕延迟 (Shift+Z)：%1</source>
        <translation>Reset subtitle delay (Shift+Z): %1</translation>
    </message>
    <message>
        <source>音频延迟 -0.1 s (Ctrl+-)</source>
        <translation>Audio delay -0.1 s (Ctrl+-)</translation>
    </message>
    <message>
        <source>音频延迟 +0.1 s (Ctrl++)</source>
        <translation>Audio delay +0.1 s (Ctrl++)</translation>
    </message>
    <message>
        <source>重置音频延迟 (Ctrl+0)：%1</source>
        <translation>Reset audio delay (Ctrl+0): %1</translation>
    </message>
    <message>
        <source>字幕缩小 (G)</source>
        <translation>Smaller subtitles (G)</translation>
    </message>
    <message>
        <source>字幕放大 (H)</source>
        <translation>Larger subtitles (H)</translation>
    </message>
    <message>
        <source>重置字幕大小 (Shift+G)：%1%</source>
        <translation>Reset subtitle size (Shift+G): %1%</translation>
    </message>
    <message>
        <source>字幕上移 (Shift+↑)</source>
        <translation>Subtitles up (Shift+↑)</translation>
    </message>
    <message>
        <source>字幕下移 (Shift+↓)</source>
        <translation>Subtitles down (Shift+↓)</translation>
    </message>
</context>
<context>
    <name>TrackMenu</name>
    <message>
        <source>音轨</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>Subtitles</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>加载字幕文件…</source>
        <translation>Load Subtitle File…</translation>
    </message>
</context>
<context>
    <name>Tracks</name>
    <message>
        <source>音轨 %1</source>
        <translation>Audio %1</translation>
    </message>
    <message>
        <source>字幕 %1</source>
        <translation>Subtitle %1</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>没有音轨</source>
        <translation>No audio tracks</translation>
    </message>
    <message>
        <source>没有字幕</source>
        <translation>No subtitles</translation>
    </message>
    <message>
        <source>音轨：%1</source>
        <translation>Audio: %1</translation>
    </message>
    <message>
        <source>字幕：%1</source>
        <translation>Subtitles: %1</translation>
    </message>
    <message>
        <source>已加载字幕：%1</source>
        <translation>Subtitle loaded: %1</translation>
    </message>
    <message>
        <source>无法加载字幕文件：%1</source>
        <translation>Cannot load subtitle file: %1</translation>
    </message>
    <message>
        <source>无法打开文件对话框：%1</source>
        <translation>Cannot open the file dialog: %1</translation>
    </message>
</context>
<context>
    <name>UrlDialog</name>
    <message>
        <source>播放网络视频</source>
        <translation>Play Network Video</translation>
    </message>
    <message>
        <source>输入视频 URL
支持 http/https/rtsp/rtmp/m3u8 等</source>
        <translation>Enter a video URL
http, https, rtsp, rtmp, m3u8 and more</translation>
    </message>
    <message>
        <source>地址太长：最多 %1 个字符，没有放进输入框</source>
        <translation>Address too long: at most %1 characters; not pasted</translation>
    </message>
    <message>
        <source>提示：粘贴链接后点击&quot;播放&quot;即可开始</source>
        <translation>Tip: paste a link, then click &quot;Play&quot;</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>视频 URL</source>
        <translation>Video URL</translation>
    </message>
</context>
<context>
    <name>app::FileDialogModel</name>
    <message>
        <source>“%1”已存在：再次保存将替换它</source>
        <translation>“%1” exists: save again to replace it</translation>
    </message>
</context>
</TS>
