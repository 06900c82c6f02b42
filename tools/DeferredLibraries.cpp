// svgtool's image, font and Unicode libraries, loaded when first called instead of at every start:
// `check` and `save` of a document without images or text never load them, and a process
// then spends neither the time nor the memory of mapping and relocating a dozen libraries
// (these and what they bring along). Each function below has the library's own signature
// (the compiler refuses one that differs from the header), finds the real function on its
// first call and calls it. The program is linked with --as-needed, so the libraries drop out
// of its load list; one whose functions are not all listed here stays in it, which costs
// memory but nothing else.

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <png.h>
#include <jpeglib.h>
#include <tiffio.h>
#include <gif_lib.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <fontconfig/fontconfig.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/uchar.h>
#include <unicode/uclean.h>
#include <unicode/uset.h>

namespace {

// The state of one library, shared by all the functions below that forward to it. The atomic
// member cannot be copied, so Find and Real take the struct by reference; a copy would also lose
// the handle for the next lookup. Nothing here closes a handle again, and that has to stay so:
// each forwarding function keeps its pReal for the rest of the process, and the libraries hand out
// pointers to their own code, as jpeg_std_error does when it fills its struct with handlers.
struct SLibrary {
  // Goes to dlopen unchanged and into the error message. dlopen opens a name with a slash as that
  // very path and searches the loader's usual places for a name without one. The pointer is not
  // owned, so the text has to outlive every first call; a string literal does.
  const char* pszPath;  // as linked, from the build
  // Null until the first function of the library is called. It has to be atomic because the
  // function-local statics guard one function each, not the library: two threads that make the
  // first calls of png_read_info and png_read_row can both be in Find with the same SLibrary.
  std::atomic<void*> pHandle;  // loading twice at once is harmless: the same handle comes back
};

// One object per library, filled with the path and a null handle, so that nothing is loaded at
// start-up. The libpng forwarders must allow for longjmp: an error inside the library can jump
// over the forwarder's frame to the caller's setjmp. That works because the forwarder has no
// object with a destructor, and because pReal is fully initialised before the real function is
// called, so no jump leaves a static half initialised.
SLibrary g_png{SVGTOOL_LIBPNG, nullptr};
// Callers write jpeg_create_decompress, which is a macro of jpeglib.h; the function behind it is
// jpeg_CreateDecompress, so that is the name forwarded. The macro passes the header's version and
// struct size along, and the library reports an error when they differ from its own, so the path
// must name the library that belongs to the header.
SLibrary g_jpeg{SVGTOOL_LIBJPEG, nullptr};
// TIFFGetField and TIFFGetFieldDefaulted are never looked up in this library. A function cannot
// pass its own "..." on to another one, so their forwarders find TIFFVGetField and
// TIFFVGetFieldDefaulted instead and give them a va_list.
SLibrary g_tiff{SVGTOOL_LIBTIFF, nullptr};
SLibrary g_gif{SVGTOOL_LIBGIF, nullptr};
// FT_Outline_Decompose calls back into the program through the FT_Outline_Funcs it is given. The
// forwarder passes that pointer on as it is, so the callbacks run directly, without another
// lookup.
SLibrary g_freetype{SVGTOOL_LIBFREETYPE, nullptr};
// Fontconfig uses FreeType itself, so loading it usually maps that library as well. g_freetype
// still opens its own handle, since Find looks at nothing but the SLibrary it is given; dlopen
// then answers with the copy already mapped and only counts one more reference.
SLibrary g_fontconfig{SVGTOOL_LIBFONTCONFIG, nullptr};
// One handle serves the converters, the character types and the sets, as all of them live in ICU's
// common library. A function from another ICU library, such as the one for collation and
// formatting, would need an SLibrary of its own. The names looked up here carry the version of the
// headers, so the path has to lead to a library of that same version.
SLibrary g_icu{SVGTOOL_LIBICUUC, nullptr};

// The real function; a library or function that cannot be found ends the program with a
// message, as a missing library at start-up would have.
void* Find(SLibrary& library, const char* pszName) {
  // Runs once for each function, from the initialiser of its pReal, not on every call. From a
  // library's second function on, the handle is normally there and only the dlsym below is left to
  // do.
  void* pHandle = library.pHandle.load();
  // RTLD_NOW resolves all the library's references here, so a dependency that lacks a function
  // shows up as a failed load with a message, not as a crash in some later call. RTLD_LOCAL keeps
  // its symbols from being used to resolve libraries loaded afterwards. Two threads may both see
  // null and both load; they store the same handle, and the extra reference does no harm because
  // it is never given back.
  if (!pHandle) library.pHandle = pHandle = dlopen(library.pszPath, RTLD_NOW | RTLD_LOCAL);
  // The search must start from this handle. The program defines a function of the same name, the
  // forwarder itself, and a search through RTLD_DEFAULT could find that one first: png_read_row
  // would then call itself without end. With the handle, dlsym looks only in the library and in
  // what it depends on.
  void* p = pHandle ? dlsym(pHandle, pszName) : nullptr;
  // One test covers both failures, since a null handle gives a null p without calling dlsym. A
  // library that loads but lacks a function is noticed only when that function is first called, so
  // a program can run for a while before it ends here.
  if (!p) {
    // dlerror describes the latest failure, of dlopen or of dlsym, and clears it when read. No
    // other dl call may come between the failure and this line, or the reason would be lost.
    std::fprintf(stderr, "svgtool: cannot load %s from %s: %s\n", pszName, library.pszPath, dlerror());
    // 127 is also the status with which the dynamic loader ends a program whose library is
    // missing. _Exit runs neither atexit handlers nor destructors of statics; such code could call
    // a forwarder again while the static it needs is still being initialised further up this
    // stack.
    std::_Exit(127);
  }
  // Never null here, which is why the forwarders call pReal without a check.
  return p;
}

// Gives the address found the type F. Nothing here can check that F fits pszName: the macros below
// ensure it by making both from the same token, the type by decltype(&::NAME) and the text by
// #NAME. A call written by hand has to keep the two together.
template <class F>
F Real(SLibrary& library, const char* pszName) {
  // C++ leaves the cast from an object pointer to a function pointer to the platform; POSIX
  // requires it to work for what dlsym returns.
  return reinterpret_cast<F>(Find(library, pszName));
}

}  // namespace

// Found once (a function-local static starts once, also under threads), then called.
#define SVGTOOL_DEFER(LIBRARY, RESULT, NAME, PARAMETERS, ARGUMENTS)                 \
  extern "C" RESULT NAME PARAMETERS {                                               \
    static const auto pReal = Real<decltype(&::NAME)>(LIBRARY, #NAME);             \
    return pReal ARGUMENTS;                                                         \
  }
// The Unicode library's functions carry its version in their names (a header macro adds it).
#define SVGTOOL_VERSIONED_NAME(NAME) SVGTOOL_QUOTE(NAME)
// The # operator takes its argument as written, without expanding macros in it, so the step
// through SVGTOOL_VERSIONED_NAME is there to have the name expanded first. With headers that
// rename ucnv_open to ucnv_open_N, the text becomes "ucnv_open_N".
#define SVGTOOL_QUOTE(NAME) #NAME
// Differs from SVGTOOL_DEFER only in the text it looks up. There #NAME would give the plain
// "ucnv_open", which a library built with versioned names does not export, and the first call
// would end the program. The function defined here gets the versioned name too, as NAME is
// expanded in its definition, so callers compiled with the same headers link to it.
#define SVGTOOL_DEFER_VERSIONED(LIBRARY, RESULT, NAME, PARAMETERS, ARGUMENTS)       \
  extern "C" RESULT NAME PARAMETERS {                                               \
    static const auto pReal = Real<decltype(&::NAME)>(LIBRARY, SVGTOOL_VERSIONED_NAME(NAME)); \
    return pReal ARGUMENTS;                                                         \
  }
// Functions that never return: the real one jumps away (longjmp) or ends the program.
#define SVGTOOL_DEFER_NORETURN(LIBRARY, NAME, PARAMETERS, ARGUMENTS)                \
  extern "C" void NAME PARAMETERS {                                                 \
    static const auto pReal = Real<decltype(&::NAME)>(LIBRARY, #NAME);             \
    pReal ARGUMENTS;                                                                \
    std::abort();                                                                   \
  }
// (TIFF*, tag, ...) functions, through the library's va_list form.
#define SVGTOOL_DEFER_VARIADIC(LIBRARY, NAME, VNAME)                                \
  extern "C" int NAME(TIFF* pTiff, uint32_t nTag, ...) {                            \
    static const auto pReal = Real<decltype(&::VNAME)>(LIBRARY, #VNAME);           \
    va_list arguments;                                                              \
    va_start(arguments, nTag);                                                      \
    const int nResult = pReal(pTiff, nTag, arguments);                              \
    va_end(arguments);                                                              \
    return nResult;                                                                 \
  }

// Images: PNG (also what render and suite write).
SVGTOOL_DEFER(g_png, png_infop, png_create_info_struct, (png_const_structrp a0), (a0))
SVGTOOL_DEFER(g_png, png_structp, png_create_read_struct, (png_const_charp a0, png_voidp a1, png_error_ptr a2, png_error_ptr a3), (a0, a1, a2, a3))
SVGTOOL_DEFER(g_png, png_structp, png_create_write_struct, (png_const_charp a0, png_voidp a1, png_error_ptr a2, png_error_ptr a3), (a0, a1, a2, a3))
SVGTOOL_DEFER(g_png, void, png_destroy_read_struct, (png_structpp a0, png_infopp a1, png_infopp a2), (a0, a1, a2))
SVGTOOL_DEFER(g_png, void, png_destroy_write_struct, (png_structpp a0, png_infopp a1), (a0, a1))
SVGTOOL_DEFER_NORETURN(g_png, png_error, (png_const_structrp a0, png_const_charp a1), (a0, a1))
SVGTOOL_DEFER(g_png, png_uint_32, png_get_IHDR, (png_const_structrp a0, png_const_inforp a1, png_uint_32 * a2, png_uint_32 * a3, int * a4, int * a5, int * a6, int * a7, int * a8), (a0, a1, a2, a3, a4, a5, a6, a7, a8))
SVGTOOL_DEFER(g_png, png_uint_32, png_get_PLTE, (png_const_structrp a0, png_inforp a1, png_colorp * a2, int * a3), (a0, a1, a2, a3))
SVGTOOL_DEFER(g_png, png_byte, png_get_channels, (png_const_structrp a0, png_const_inforp a1), (a0, a1))
SVGTOOL_DEFER(g_png, png_voidp, png_get_io_ptr, (png_const_structrp a0), (a0))
SVGTOOL_DEFER(g_png, png_uint_32, png_get_pHYs, (png_const_structrp a0, png_const_inforp a1, png_uint_32 * a2, png_uint_32 * a3, int * a4), (a0, a1, a2, a3, a4))
SVGTOOL_DEFER(g_png, size_t, png_get_rowbytes, (png_const_structrp a0, png_const_inforp a1), (a0, a1))
SVGTOOL_DEFER(g_png, png_uint_32, png_get_valid, (png_const_structrp a0, png_const_inforp a1, png_uint_32 a2), (a0, a1, a2))
SVGTOOL_DEFER(g_png, int, png_image_begin_read_from_file, (png_imagep a0, const char * a1), (a0, a1))
SVGTOOL_DEFER(g_png, int, png_image_finish_read, (png_imagep a0, png_const_colorp a1, void * a2, png_int_32 a3, void * a4), (a0, a1, a2, a3, a4))
SVGTOOL_DEFER(g_png, void, png_image_free, (png_imagep a0), (a0))
SVGTOOL_DEFER(g_png, int, png_image_write_to_file, (png_imagep a0, const char * a1, int a2, const void * a3, png_int_32 a4, const void * a5), (a0, a1, a2, a3, a4, a5))
SVGTOOL_DEFER(g_png, void, png_init_io, (png_structrp a0, png_FILE_p a1), (a0, a1))
SVGTOOL_DEFER_NORETURN(g_png, png_longjmp, (png_const_structrp a0, int a1), (a0, a1))
SVGTOOL_DEFER(g_png, void, png_read_image, (png_structrp a0, png_bytepp a1), (a0, a1))
SVGTOOL_DEFER(g_png, void, png_read_info, (png_structrp a0, png_inforp a1), (a0, a1))
SVGTOOL_DEFER(g_png, void, png_read_row, (png_structrp a0, png_bytep a1, png_bytep a2), (a0, a1, a2))
SVGTOOL_DEFER(g_png, void, png_read_update_info, (png_structrp a0, png_inforp a1), (a0, a1))
SVGTOOL_DEFER(g_png, void, png_set_IHDR, (png_const_structrp a0, png_inforp a1, png_uint_32 a2, png_uint_32 a3, int a4, int a5, int a6, int a7, int a8), (a0, a1, a2, a3, a4, a5, a6, a7, a8))
SVGTOOL_DEFER(g_png, void, png_set_bgr, (png_structrp a0), (a0))
SVGTOOL_DEFER(g_png, void, png_set_chunk_cache_max, (png_structrp a0, png_uint_32 a1), (a0, a1))
SVGTOOL_DEFER(g_png, void, png_set_compression_level, (png_structrp a0, int a1), (a0, a1))
SVGTOOL_DEFER(g_png, void, png_set_expand_gray_1_2_4_to_8, (png_structrp a0), (a0))
SVGTOOL_DEFER(g_png, void, png_set_filter, (png_structrp a0, int a1, int a2), (a0, a1, a2))
SVGTOOL_DEFER(g_png, int, png_set_interlace_handling, (png_structrp a0), (a0))
SVGTOOL_DEFER(g_png, jmp_buf*, png_set_longjmp_fn, (png_structrp a0, png_longjmp_ptr a1, size_t a2), (a0, a1, a2))
SVGTOOL_DEFER(g_png, void, png_set_packing, (png_structrp a0), (a0))
SVGTOOL_DEFER(g_png, void, png_set_palette_to_rgb, (png_structrp a0), (a0))
SVGTOOL_DEFER(g_png, void, png_set_read_fn, (png_structrp a0, png_voidp a1, png_rw_ptr a2), (a0, a1, a2))
SVGTOOL_DEFER(g_png, void, png_set_sig_bytes, (png_structrp a0, int a1), (a0, a1))
SVGTOOL_DEFER(g_png, void, png_set_strip_16, (png_structrp a0), (a0))
SVGTOOL_DEFER(g_png, void, png_set_tRNS_to_alpha, (png_structrp a0), (a0))
SVGTOOL_DEFER(g_png, void, png_set_user_limits, (png_structrp a0, png_uint_32 a1, png_uint_32 a2), (a0, a1, a2))
SVGTOOL_DEFER(g_png, int, png_sig_cmp, (png_const_bytep a0, size_t a1, size_t a2), (a0, a1, a2))
SVGTOOL_DEFER(g_png, void, png_write_end, (png_structrp a0, png_inforp a1), (a0, a1))
SVGTOOL_DEFER(g_png, void, png_write_info, (png_structrp a0, png_const_inforp a1), (a0, a1))
SVGTOOL_DEFER(g_png, void, png_write_row, (png_structrp a0, png_const_bytep a1), (a0, a1))
SVGTOOL_DEFER(g_jpeg, void, jpeg_CreateDecompress, (j_decompress_ptr a0, int a1, size_t a2), (a0, a1, a2))
SVGTOOL_DEFER(g_jpeg, void, jpeg_destroy_decompress, (j_decompress_ptr a0), (a0))
SVGTOOL_DEFER(g_jpeg, boolean, jpeg_finish_decompress, (j_decompress_ptr a0), (a0))
SVGTOOL_DEFER(g_jpeg, int, jpeg_read_header, (j_decompress_ptr a0, boolean a1), (a0, a1))
SVGTOOL_DEFER(g_jpeg, JDIMENSION, jpeg_read_scanlines, (j_decompress_ptr a0, JSAMPARRAY a1, JDIMENSION a2), (a0, a1, a2))
SVGTOOL_DEFER(g_jpeg, boolean, jpeg_resync_to_restart, (j_decompress_ptr a0, int a1), (a0, a1))
SVGTOOL_DEFER(g_jpeg, boolean, jpeg_start_decompress, (j_decompress_ptr a0), (a0))
SVGTOOL_DEFER(g_jpeg, struct jpeg_error_mgr *, jpeg_std_error, (struct jpeg_error_mgr * a0), (a0))
SVGTOOL_DEFER(g_tiff, TIFF *, TIFFClientOpenExt, (const char * a0, const char * a1, thandle_t a2, TIFFReadWriteProc a3, TIFFReadWriteProc a4, TIFFSeekProc a5, TIFFCloseProc a6, TIFFSizeProc a7, TIFFMapFileProc a8, TIFFUnmapFileProc a9, TIFFOpenOptions * a10), (a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10))
SVGTOOL_DEFER(g_tiff, void, TIFFClose, (TIFF * a0), (a0))
SVGTOOL_DEFER_VARIADIC(g_tiff, TIFFGetField, TIFFVGetField)
SVGTOOL_DEFER_VARIADIC(g_tiff, TIFFGetFieldDefaulted, TIFFVGetFieldDefaulted)
SVGTOOL_DEFER(g_tiff, TIFFOpenOptions *, TIFFOpenOptionsAlloc, (), ())
SVGTOOL_DEFER(g_tiff, void, TIFFOpenOptionsFree, (TIFFOpenOptions * a0), (a0))
SVGTOOL_DEFER(g_tiff, void, TIFFOpenOptionsSetErrorHandlerExtR, (TIFFOpenOptions * a0, TIFFErrorHandlerExtR a1, void * a2), (a0, a1, a2))
SVGTOOL_DEFER(g_tiff, void, TIFFOpenOptionsSetMaxSingleMemAlloc, (TIFFOpenOptions * a0, tmsize_t a1), (a0, a1))
SVGTOOL_DEFER(g_tiff, void, TIFFOpenOptionsSetWarningHandlerExtR, (TIFFOpenOptions * a0, TIFFErrorHandlerExtR a1, void * a2), (a0, a1, a2))
SVGTOOL_DEFER(g_tiff, int, TIFFRGBAImageBegin, (TIFFRGBAImage * a0, TIFF * a1, int a2, char a3[1024]), (a0, a1, a2, a3))
SVGTOOL_DEFER(g_tiff, void, TIFFRGBAImageEnd, (TIFFRGBAImage * a0), (a0))
SVGTOOL_DEFER(g_tiff, int, TIFFRGBAImageGet, (TIFFRGBAImage * a0, uint32_t * a1, uint32_t a2, uint32_t a3), (a0, a1, a2, a3))
SVGTOOL_DEFER(g_tiff, int, TIFFRGBAImageOK, (TIFF * a0, char a1[1024]), (a0, a1))
SVGTOOL_DEFER(g_gif, int, DGifCloseFile, (GifFileType * a0, int * a1), (a0, a1))
SVGTOOL_DEFER(g_gif, int, DGifExtensionToGCB, (const size_t a0, const GifByteType * a1, GraphicsControlBlock * a2), (a0, a1, a2))
SVGTOOL_DEFER(g_gif, int, DGifGetExtension, (GifFileType * a0, int * a1, GifByteType ** a2), (a0, a1, a2))
SVGTOOL_DEFER(g_gif, int, DGifGetExtensionNext, (GifFileType * a0, GifByteType ** a1), (a0, a1))
SVGTOOL_DEFER(g_gif, int, DGifGetImageDesc, (GifFileType * a0), (a0))
SVGTOOL_DEFER(g_gif, int, DGifGetLine, (GifFileType * a0, GifPixelType * a1, int a2), (a0, a1, a2))
SVGTOOL_DEFER(g_gif, int, DGifGetRecordType, (GifFileType * a0, GifRecordType * a1), (a0, a1))
SVGTOOL_DEFER(g_gif, GifFileType *, DGifOpen, (void * a0, InputFunc a1, int * a2), (a0, a1, a2))

// Fonts: outlines and the font configuration, for text only.
SVGTOOL_DEFER(g_freetype, FT_Error, FT_Done_Face, (FT_Face a0), (a0))
SVGTOOL_DEFER(g_freetype, FT_Error, FT_Done_FreeType, (FT_Library a0), (a0))
SVGTOOL_DEFER(g_freetype, FT_UInt, FT_Get_Char_Index, (FT_Face a0, FT_ULong a1), (a0, a1))
SVGTOOL_DEFER(g_freetype, FT_Error, FT_Init_FreeType, (FT_Library * a0), (a0))
SVGTOOL_DEFER(g_freetype, FT_Error, FT_Load_Glyph, (FT_Face a0, FT_UInt a1, FT_Int32 a2), (a0, a1, a2))
SVGTOOL_DEFER(g_freetype, FT_Error, FT_New_Face, (FT_Library a0, const char* a1, FT_Long a2, FT_Face * a3), (a0, a1, a2, a3))
SVGTOOL_DEFER(g_freetype, FT_Error, FT_Outline_Decompose, (FT_Outline* a0, const FT_Outline_Funcs* a1, void* a2), (a0, a1, a2))
SVGTOOL_DEFER(g_freetype, void, FT_Outline_Get_CBox, (const FT_Outline* a0, FT_BBox * a1), (a0, a1))
SVGTOOL_DEFER(g_fontconfig, FcBool, FcConfigSubstitute, (FcConfig * a0, FcPattern * a1, FcMatchKind a2), (a0, a1, a2))
SVGTOOL_DEFER(g_fontconfig, void, FcDefaultSubstitute, (FcPattern * a0), (a0))
SVGTOOL_DEFER(g_fontconfig, FcPattern *, FcFontMatch, (FcConfig * a0, FcPattern * a1, FcResult * a2), (a0, a1, a2))
SVGTOOL_DEFER(g_fontconfig, FcBool, FcInit, (), ())
SVGTOOL_DEFER(g_fontconfig, FcBool, FcPatternAddBool, (FcPattern * a0, const char * a1, FcBool a2), (a0, a1, a2))
SVGTOOL_DEFER(g_fontconfig, FcBool, FcPatternAddInteger, (FcPattern * a0, const char * a1, int a2), (a0, a1, a2))
SVGTOOL_DEFER(g_fontconfig, FcBool, FcPatternAddString, (FcPattern * a0, const char * a1, const FcChar8 * a2), (a0, a1, a2))
SVGTOOL_DEFER(g_fontconfig, FcPattern *, FcPatternCreate, (), ())
SVGTOOL_DEFER(g_fontconfig, void, FcPatternDestroy, (FcPattern * a0), (a0))
SVGTOOL_DEFER(g_fontconfig, FcResult, FcPatternGetInteger, (const FcPattern * a0, const char * a1, int a2, int * a3), (a0, a1, a2, a3))
SVGTOOL_DEFER(g_fontconfig, FcResult, FcPatternGetString, (const FcPattern * a0, const char * a1, int a2, FcChar8 ** a3), (a0, a1, a2, a3))
SVGTOOL_DEFER(g_fontconfig, int, FcWeightFromOpenType, (int a0), (a0))

// The Unicode library: the writer's character sets other than UTF-8 (save --encoding), and the
// XML parser's regular expressions, which a non-validating parse never runs.
#define SVGTOOL_ICU_CALLBACK(NAME)                                                                  \
  SVGTOOL_DEFER_VERSIONED(g_icu, void, NAME,                                                         \
                          (const void* a0, UConverterFromUnicodeArgs* a1, const UChar* a2, int32_t a3, \
                           UChar32 a4, UConverterCallbackReason a5, UErrorCode* a6),                 \
                          (a0, a1, a2, a3, a4, a5, a6))
SVGTOOL_ICU_CALLBACK(UCNV_FROM_U_CALLBACK_ESCAPE)
SVGTOOL_ICU_CALLBACK(UCNV_FROM_U_CALLBACK_SKIP)
SVGTOOL_ICU_CALLBACK(UCNV_FROM_U_CALLBACK_STOP)
SVGTOOL_ICU_CALLBACK(UCNV_FROM_U_CALLBACK_SUBSTITUTE)
SVGTOOL_DEFER_VERSIONED(g_icu, UConverter*, ucnv_open, (const char* a0, UErrorCode* a1), (a0, a1))
SVGTOOL_DEFER_VERSIONED(g_icu, void, ucnv_close, (UConverter* a0), (a0))
SVGTOOL_DEFER_VERSIONED(g_icu, void, ucnv_fromUnicode,
                        (UConverter* a0, char** a1, const char* a2, const UChar** a3, const UChar* a4, int32_t* a5,
                         UBool a6, UErrorCode* a7),
                        (a0, a1, a2, a3, a4, a5, a6, a7))
SVGTOOL_DEFER_VERSIONED(g_icu, const char*, ucnv_getName, (const UConverter* a0, UErrorCode* a1), (a0, a1))
SVGTOOL_DEFER_VERSIONED(g_icu, void, ucnv_resetFromUnicode, (UConverter* a0), (a0))
SVGTOOL_DEFER_VERSIONED(g_icu, void, ucnv_setFromUCallBack,
                        (UConverter* a0, UConverterFromUCallback a1, const void* a2, UConverterFromUCallback* a3,
                         const void** a4, UErrorCode* a5),
                        (a0, a1, a2, a3, a4, a5))
SVGTOOL_DEFER_VERSIONED(g_icu, void, u_cleanup, (), ())
SVGTOOL_DEFER_VERSIONED(g_icu, int8_t, u_charType, (UChar32 a0), (a0))
SVGTOOL_DEFER_VERSIONED(g_icu, USet*, uset_openPatternOptions,
                        (const UChar* a0, int32_t a1, uint32_t a2, UErrorCode* a3), (a0, a1, a2, a3))
SVGTOOL_DEFER_VERSIONED(g_icu, void, uset_close, (USet* a0), (a0))
SVGTOOL_DEFER_VERSIONED(g_icu, int32_t, uset_serialize, (const USet* a0, uint16_t* a1, int32_t a2, UErrorCode* a3),
                        (a0, a1, a2, a3))
SVGTOOL_DEFER_VERSIONED(g_icu, UBool, uset_getSerializedSet, (USerializedSet* a0, const uint16_t* a1, int32_t a2),
                        (a0, a1, a2))
SVGTOOL_DEFER_VERSIONED(g_icu, void, uset_setSerializedToOne, (USerializedSet* a0, UChar32 a1), (a0, a1))
SVGTOOL_DEFER_VERSIONED(g_icu, int32_t, uset_getSerializedRangeCount, (const USerializedSet* a0), (a0))
SVGTOOL_DEFER_VERSIONED(g_icu, UBool, uset_getSerializedRange,
                        (const USerializedSet* a0, int32_t a1, UChar32* a2, UChar32* a3), (a0, a1, a2, a3))
